#pragma once
// Pictures and sprite-sheet frames of the built resources.
#include "engine/media/Image.h"

#include <set>
#include <string>

namespace content_check {

/// Finds `name` in the nine folders and decodes it with the installed codec;
/// false with the reason when it is missing or broken.
bool decodePicture(const std::string& name, engine::Image& out, std::string& error);

/// The frame names of a sheet found in the nine folders; empty when missing or broken.
std::set<std::string> sheetFrameNames(const std::string& sheet);

/// The frames of the sheets every screen can use: those the loading screen puts
/// into the frame cache at start (element.plist, bubbles.plist).
const std::set<std::string>& preloadedFrameNames();

}  // namespace content_check
