#pragma once
#include <memory>
#include <string>

/// In-game popups the platform side opens instead of operating-system message
/// boxes (which fail without a window manager): the quit question and short
/// notices. The screens' folder implements this and installs it at start-up;
/// until then, or when no screen can show a popup, the platform side writes
/// a log line instead.
class PlatformDialogs {
public:
    virtual ~PlatformDialogs() = default;

    /// Asks whether to quit the game: yes saves as going to the background
    /// does and ends the run, no closes the question. False when no screen
    /// can show it.
    virtual bool askQuit() = 0;
    /// Shows `text` with one button that closes it. False when no screen can
    /// show it.
    virtual bool showNotice(const std::string& text) = 0;

    /// Replaces the installed dialogs (null removes them).
    static void install(std::unique_ptr<PlatformDialogs> dialogs) { slot() = std::move(dialogs); }
    /// The installed dialogs, or null.
    static PlatformDialogs* installed() { return slot().get(); }

private:
    static std::unique_ptr<PlatformDialogs>& slot() {
        static std::unique_ptr<PlatformDialogs> dialogs;
        return dialogs;
    }
};
