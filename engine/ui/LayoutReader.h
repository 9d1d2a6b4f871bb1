#pragma once
#include "engine/ui/Widget.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// Builds widget trees from our `.json` layout documents (docs/formats/layout.md):
/// sprite sheets to load first, the widget tree, and named timelines, which
/// the root widget keeps (`Widget::getAnimations`). Broken fields are
/// reported one line each and take their defaults; only a document that is
/// not JSON or has no "root" object gives null.
class LayoutReader {
public:
    /// The file is found through FileUtils. Missing or broken: one line on
    /// stderr and null. Its timelines are registered with the TimelineManager
    /// under `file` as given.
    static Widget* createFromFile(const std::string& file);
    /// From text; on null, `error` says why (nothing is printed for that).
    static Widget* createFromText(std::string_view json, std::string& error);
    /// The picture files (".png", ".jpg") a layout file names, each once:
    /// what building it will load. Empty, silently, when the file is missing
    /// or not JSON (building it reports that).
    static std::vector<std::string> picturesIn(const std::string& file);

private:
    static Widget* build(std::string_view json, const std::string& source, std::string& error);
};

}  // namespace engine::ui
