#pragma once
#include "game/platform/PlatformDialogs.h"

#include <string>

/// The platform's dialogs as popups over the running scene, on the
/// confirmation popup's layout: the quit question (yes saves as going to the
/// background does and ends the run, no closes it) and notices with one
/// button that closes them. Nothing is shown, and false returned, while no
/// scene runs.
class InGameDialogs : public PlatformDialogs {
public:
    static constexpr const char* kQuitQuestion = "Do you want to quit the game?";
    /// Names of the popups in the scene.
    static constexpr const char* kQuitName = "quitquestion";
    static constexpr const char* kNoticeName = "platformnotice";
    /// Above every screen's own popups.
    static constexpr int kZOrder = 500;

    /// Installs a new InGameDialogs as the platform's dialogs.
    static void install();

    /// A second ask while the question is open answers no and closes it.
    bool askQuit() override;
    /// A notice already open is replaced by the new one.
    bool showNotice(const std::string& text) override;

    /// What yes to the quit question does.
    static void quitGame();
};
