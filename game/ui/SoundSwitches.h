#pragma once

/// The sound and music switches the title and the level map share. Each
/// flips its switch in GameManage, applies it at once and saves it with the
/// player's misc data (written at once: a quit that never goes to the
/// background still keeps them; nothing is saved before that data exists).
namespace SoundSwitches {

/// Sound effects off (volume 0) or back on (volume 1).
void toggleSound();
/// Music off (paused) or back on (resumed); true when it is on now.
bool toggleMusic();

}  // namespace SoundSwitches
