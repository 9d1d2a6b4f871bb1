#pragma once
#include "engine/ui/Widget.h"
#include "game/ui/PopupLayer.h"

#include <functional>

/// A yes / no question ("common_sure.json", scale 1) with a close button that
/// counts as "no". The caller registers a handler for each answer; the popup
/// calls it with the pressed button and the touch-ended event, then removes
/// itself. Without a handler the answer just closes the popup.
class CommonSure : public PopupLayer {
public:
    static constexpr const char* kLayoutFile = "common_sure.json";
    static constexpr const char* kQuestion = "Congratulations! Enjoy Tessarine ?";
    using Handler = std::function<void(engine::Ref* sender, engine::ui::TouchEventType type)>;

    static CommonSure* create();
    const char* getTypeName() const override { return "CommonSure"; }

    /// Builds the frame and the layout (the argument is not used).
    void InitMenu(int unused);
    void RegisterSureCallBack(Handler handler) { onYes_ = std::move(handler); }
    void RegisterCancelCallBack(Handler handler) { onNo_ = std::move(handler); }
    /// The handler as a member function of `target`.
    template <typename T>
    void RegisterSureCallBack(T* target, void (T::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
        RegisterSureCallBack(bind(target, handler));
    }
    template <typename T>
    void RegisterCancelCallBack(T* target, void (T::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
        RegisterCancelCallBack(bind(target, handler));
    }

    /// Places the mask and the layout from the visible size and origin again.
    void placeOnScreen();
    /// A new window size: the frame, then this popup's own placement.
    void layoutPopup() override {
        PopupLayer::layoutPopup();
        placeOnScreen();
    }

    void onSure(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNo(engine::Ref* sender, engine::ui::TouchEventType type);
    void onClose(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    template <typename T>
    static Handler bind(T* target, void (T::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
        return [target, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
            (target->*handler)(sender, type);
        };
    }
    void answerNo(engine::Ref* sender);

    Handler onYes_;
    Handler onNo_;
    bool answered_ = false;
};
