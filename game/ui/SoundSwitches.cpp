/*
 * Flips a flag in GameManage, drives the audio engine from the new value and then has the player's
 * misc data saved.
 */
#include "game/ui/SoundSwitches.h"

#include "engine/media/AudioEngine.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"

namespace SoundSwitches {
namespace {

void save() {
    if (gEnv->pPlayerDataManager) gEnv->pPlayerDataManager->GetPlayerMiscData().Save();
}

}  // namespace

void toggleSound() {
    GameManage::SoundOn = !GameManage::SoundOn;
    engine::AudioEngine::getInstance().setEffectsVolume(GameManage::SoundOn ? 1.0f : 0.0f);
    save();
}

// Music is paused, not stopped, so switching it on again picks the track up where it left off.
bool toggleMusic() {
    GameManage::MusicOn = !GameManage::MusicOn;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (GameManage::MusicOn)
        audio.resumeBackgroundMusic();
    else
        audio.pauseBackgroundMusic();
    save();
    return GameManage::MusicOn;
}

}  // namespace SoundSwitches
