#pragma once
// Inside the layout reader only: building widgets and timelines from JSON.
#include "engine/ui/Widget.h"

#include <json/json.h>

#include <string>

namespace engine::ui::detail {

/// Widget trees nest at most this deep; deeper children are reported and left out.
constexpr int kMaxWidgetDepth = 64;

/// Builds one widget and its children from a JSON object. `source` names the
/// document in messages; `defaultSize` is used when the object gives no size.
/// Never null for an object: broken fields give defaults with one line each.
Widget* readWidget(const Json::Value& object, const std::string& source, const Size& defaultSize, int depth = 0);

/// Adds the document's "animations" object to the root's timelines.
void readTimelines(const Json::Value& animations, Widget* root, const std::string& source);

}  // namespace engine::ui::detail
