/*
 * Turns SDL game-controller events into engine key presses and releases. handle() is the way in:
 * device events add and remove entries in pads_, button events map straight to a key code, and
 * left-stick motion goes through sendStick(), which dispatches keys only when the held side
 * changes. Each pad entry remembers the held side of its own axes, so a removed pad has its stick
 * keys released before its entry goes. The destructor shuts the subsystem down only if start()
 * succeeded.
 */
#include "engine/backend/SdlControllers.h"

#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"

#include <algorithm>

namespace engine {

KeyCode keyCodeFromControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadX;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadY;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
        default: return KeyCode::None;
    }
}

// Between the thresholds the answer depends on held_: from rest 12000 presses nothing, but after
// 16000 the side stays held at 12000 and lets go at 7999. Multiplying by held_ makes one test
// serve both sides: held -1 with value -9000 gives 9000, still held.
int StickAsButtons::update(int value) {
    if (held_ == 0) {
        if (value >= kPressAt) held_ = 1;
        else if (value <= -kPressAt) held_ = -1;
    } else if (held_ * value < kReleaseAt) {
        // Flung straight across: the other side at once.
        held_ = value >= kPressAt ? 1 : value <= -kPressAt ? -1 : 0;
    }
    return held_;
}

bool SdlControllers::start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logError("game controllers are not available (%s)", SDL_GetError());
        return false;
    }
    started_ = true;
    // Controllers plugged in before the start arrive as device-added events too.
    return true;
}

SdlControllers::~SdlControllers() {
    // Controllers are closed while the subsystem is still running, so this has to come before the
    // quit.
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL's added event carries a device index, while removal and motion events carry the instance id,
// so the id is looked up here and kept.
void SdlControllers::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A second entry for the same device would make one stick motion dispatch its keys twice.
    for (const Pad& pad : pads_)
        if (pad.id == id) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        logError("game controller %d could not be opened (%s)", deviceIndex, SDL_GetError());
        return;
    }
    pads_.push_back({controller, id, {}, {}});
}

void SdlControllers::close(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
}

void SdlControllers::sendStick(StickAsButtons& stick, int value, KeyCode negative, KeyCode positive,
                               EventDispatcher& events) {
    const int before = stick.held();
    const int after = stick.update(value);
    if (before == after) return;
    // The release goes first: a stick crossing from -1 to 1 lets go of the negative key, then
    // presses the positive one.
    if (before != 0) events.dispatchKey(before < 0 ? negative : positive, false);
    if (after != 0) events.dispatchKey(after < 0 ? negative : positive, true);
}

bool SdlControllers::handle(const SDL_Event& e, EventDispatcher& events) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Let go of whatever the pulled-out stick held.
            for (Pad& pad : pads_)
                if (pad.id == e.cdevice.which) {
                    // A reading of 0 is under kReleaseAt for either side, so a held key gets its
                    // release; close() then erases the state this needs.
                    sendStick(pad.x, 0, KeyCode::PadLeft, KeyCode::PadRight, events);
                    sendStick(pad.y, 0, KeyCode::PadUp, KeyCode::PadDown, events);
                }
            close(e.cdevice.which);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const KeyCode key = keyCodeFromControllerButton(e.cbutton.button);
            if (key != KeyCode::None) events.dispatchKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            for (Pad& pad : pads_) {
                if (pad.id != e.caxis.which) continue;
                // SDL's y axis grows downwards.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    sendStick(pad.x, e.caxis.value, KeyCode::PadLeft, KeyCode::PadRight, events);
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    sendStick(pad.y, e.caxis.value, KeyCode::PadUp, KeyCode::PadDown, events);
            }
            return true;
        default: return false;
    }
}

}  // namespace engine
