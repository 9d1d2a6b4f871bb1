#include "engine/ui/Helper.h"

#include <functional>

namespace engine::ui {

namespace {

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

}  // namespace engine::ui
