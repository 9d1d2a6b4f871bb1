#pragma once
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

/// Lookups in a widget tree, and the small chores screens do with what they find.
struct Helper {
    /// The first widget named `name` in a depth-first walk of the subtree
    /// (`root` included, children in draw order); null when none or no root.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    /// The same by tag.
    static Widget* seekWidgetByTag(Node* root, int tag);
    /// seekWidgetByName that also checks the widget's type; null on a mismatch.
    template <typename T>
    static T* seek(Node* root, const std::string& name) {
        return dynamic_cast<T*>(seekWidgetByName(root, name));
    }
    /// The world position of a widget's anchor; `fallback`, with one line on stderr
    /// naming the layout and the widget, when the widget is missing.
    static Vec2 worldPositionOf(const Widget* widget, Vec2 fallback, const char* layout, const char* name);
    /// Makes `button` touchable and hands its touch events to `handler`; nothing without a button.
    static void hookTouch(Widget* button, Widget::TouchCallback handler);
};

}  // namespace engine::ui
