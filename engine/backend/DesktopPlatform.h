#pragma once
#include <string>

/// Desktop services the game asks for now and then: opening a web page, the
/// clipboard and the user's language. Everything works
/// headless too, answering from in-process state instead of the desktop.
namespace engine::desktop {

/// True when `url` is one openUrl accepts: http:// or https:// (any case),
/// a non-empty host, and nothing but printable ASCII that may stand in a URL
/// (no spaces, quotes, backslashes, control or non-ASCII characters).
bool isOpenableUrl(const std::string& url);

/// Opens the page in the user's browser through SDL_OpenURL (no shell is
/// involved). Anything isOpenableUrl refuses is reported on stderr and not
/// opened. False when refused or the desktop could not open it.
bool openUrl(const std::string& url);

/// Puts text on SDL's clipboard (the system one when there is a display)
/// while SDL's video subsystem runs, otherwise on an in-process clipboard
/// that getClipboardText reads back. False, with a stderr line, for text holding a NUL character,
/// which no clipboard can take whole.
bool setClipboardText(const std::string& text);
/// The clipboard's text from the same place setClipboardText writes to;
/// empty when there is none.
std::string getClipboardText();

/// Two-letter lower-case language code of `locale`, a POSIX locale name or a
/// LANGUAGE list: "de_DE.UTF-8", "pt-BR", "sr@latin", "de:en" → "de", "pt",
/// "sr", "de". "C", "POSIX", empty text and anything without a two-letter
/// language in front give "en".
std::string languageFromLocaleString(const std::string& locale);

/// The user's language: from the first of SDL's preferred locales that names
/// one, else from the first of the LANGUAGE, LC_ALL, LC_MESSAGES and LANG
/// environment variables (in that order) that does, else "en". A "C" or
/// "POSIX" locale names English.
std::string userLanguage();

}  // namespace engine::desktop
