/*
 * Finds widgets in a node tree by name or tag, and turns what was found into a world position or a
 * touch target, tolerating a missing widget.
 */
#include "engine/ui/Helper.h"

#include "engine/base/Log.h"

#include <functional>

namespace engine::ui {

namespace {

// Tests a node before its children, so a match nearer the root wins over its own descendants.
// Nodes that are not widgets are not matched but are still searched through.
Widget* findWidget(Node* node, const std::function<bool(const Widget&)>& matches) {
    if (!node) return nullptr;
    if (auto* widget = dynamic_cast<Widget*>(node); widget && matches(*widget)) return widget;
    for (Node* child : node->getChildren())
        if (Widget* found = findWidget(child, matches)) return found;
    return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return findWidget(root, [&name](const Widget& w) { return w.getName() == name; });
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return findWidget(root, [tag](const Widget& w) { return w.getTag() == tag; });
}

Vec2 Helper::worldPositionOf(const Widget* widget, Vec2 fallback, const char* layout, const char* name) {
    if (!widget) {
        logError("%s has no widget '%s'; using (%.0f, %.0f)", layout, name, fallback.x, fallback.y);
        return fallback;
    }
    const Node* parent = widget->getParent();
    // A position is given in the parent's space, so the parent converts it; without a parent it is
    // used unchanged.
    return parent ? parent->convertToWorldSpace(widget->getPosition()) : widget->getPosition();
}

void Helper::hookTouch(Widget* button, Widget::TouchCallback handler) {
    if (!button) return;
    button->setTouchEnabled(true);
    button->addTouchEventListener(std::move(handler));
}

}  // namespace engine::ui
