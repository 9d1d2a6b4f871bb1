#pragma once
#include "engine/base/Math.h"

#include <string>

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

/// What the classic and the story screens' art makers share.
namespace ScreenArt {

/// A picture from the preloaded sprite sheets, else from its own file (never null).
engine::Sprite* createPicture(const std::string& name);
/// The skeletal animation `name`, reading `file` first when its data is not
/// loaded yet; null when unavailable (the reader reports a missing file).
engine::Armature* createArmature(const std::string& file, const std::string& name);
/// A crushed bubble's points picture at `position`: it grows from 0.2 to
/// `peak`, settles to `rest`, fades out over 0.7 s and goes, drifting up
/// and left meanwhile.
void runPointsDrift(engine::Sprite* points, engine::Vec2 position, float peak, float rest);

}  // namespace ScreenArt
