#pragma once
#include "engine/core/KeyCode.h"

#include <SDL.h>

#include <vector>

namespace engine {

class EventDispatcher;

/// The engine code of a controller button in SDL's standard layout (None for the ones the game ignores).
KeyCode keyCodeFromControllerButton(Uint8 button);

/// One axis of a stick read as two d-pad buttons: pushed past kPressAt it
/// holds the button of that side down, back under kReleaseAt it lets go (the
/// gap keeps a stick resting near the threshold from chattering).
class StickAsButtons {
public:
    static constexpr int kPressAt = 16000;
    static constexpr int kReleaseAt = 8000;
    /// The side held after the axis reads `value`: -1, 0 or 1.
    int update(int value);
    int held() const { return held_; }

private:
    int held_ = 0;
};

/// Game controllers through SDL's game-controller API and the mapping
/// database SDL ships: opened at start and when plugged in, closed when
/// pulled out; buttons and the left stick reach the game as key codes.
class SdlControllers {
public:
    /// Starts SDL's controller subsystem; false (reported once) when it cannot.
    bool start();
    ~SdlControllers();
    /// Handles controller events; true when `event` was one.
    bool handle(const SDL_Event& event, EventDispatcher& events);

private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        StickAsButtons x, y;
    };
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    static void sendStick(StickAsButtons& stick, int value, KeyCode negative, KeyCode positive,
                          EventDispatcher& events);

    std::vector<Pad> pads_;
    bool started_ = false;
};

}  // namespace engine
