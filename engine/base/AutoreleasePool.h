#pragma once
#include <vector>

namespace engine {
class Ref;

/// Holds one reference for each autoreleased object until `clear()`, which the
/// Director calls once at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object) { objects_.push_back(object); }
    /// Releases every object added so far. Objects autoreleased while clearing
    /// stay for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }
private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
