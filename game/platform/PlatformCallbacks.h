#pragma once

/// What the platform side's three callbacks do to the game; the exported
/// native functions of the Java bridge call these (on the main thread).
class PlatformCallbacks {
public:
    /// The platform asks the game to quit: the main loop ends after this frame.
    static void onQuit();
    /// 1: the interstitial advert closed (the result popup shows); 3: an
    /// interstitial advert is loaded; anything else is ignored.
    static void onFullAdEvent(int event);
    /// 1: consent must be changeable here (the title screen shows its button);
    /// anything else is ignored.
    static void onConsent(int state);
};
