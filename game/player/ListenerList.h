#pragma once
#include <algorithm>
#include <vector>

/// Registered listeners without duplicates, in registration order. A listener
/// may add or remove listeners (itself included) while being called: removed
/// ones are not called any more, added ones are called from the next round on.
template <typename Listener>
class ListenerList {
public:
    /// Appends `listener` unless it is already registered; null is ignored.
    void add(Listener* listener) {
        if (!listener || contains(listener)) return;
        listeners_.push_back(listener);
    }
    /// Removes `listener`, keeping the others' order.
    void remove(Listener* listener) {
        if (!listener) return;
        if (calling_ > 0) {
            // Entries are blanked while a round runs and dropped when it ends.
            std::replace(listeners_.begin(), listeners_.end(), listener, static_cast<Listener*>(nullptr));
            return;
        }
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    }
    bool contains(const Listener* listener) const {
        return listener && std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }
    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const Listener* l) { return l != nullptr; }));
    }
    /// Calls `call(listener)` on every registered listener in order.
    template <typename Fn>
    void forEach(Fn call) {
        ++calling_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Listener* listener = listeners_[i]) call(listener);
        if (--calling_ == 0)
            listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), static_cast<Listener*>(nullptr)),
                             listeners_.end());
    }

private:
    std::vector<Listener*> listeners_;
    int calling_ = 0;
};
