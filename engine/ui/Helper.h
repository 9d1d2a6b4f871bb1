#pragma once
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

/// Lookups in a widget tree.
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
};

}  // namespace engine::ui
