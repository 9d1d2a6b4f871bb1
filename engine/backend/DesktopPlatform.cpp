#include "engine/backend/DesktopPlatform.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace engine::desktop {

namespace {

// Used whenever there is no system clipboard to talk to.
std::string& processClipboard() {
    static std::string text;
    return text;
}
// Set when the latest text went to the process clipboard because the system
// one refused it, so reads return that text rather than an older one.
bool processClipboardIsNewer = false;

bool hasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Characters allowed in a URL: RFC 3986 unreserved and reserved ones plus '%'.
bool isUrlCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// What a single locale name says about the language: a two-letter code,
// "en" for the C locale, or empty when it names no language at all.
std::string parseLanguage(const std::string& locale) {
    std::size_t begin = locale.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::string();
    std::size_t end = locale.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", begin);
    std::string code = locale.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The letters must be followed by a separator or the end, so "en1" or
    // "de/x" do not pass as languages.
    bool cleanEnd = end == std::string::npos || std::strchr("_-.@: \t\r\n", locale[end]) != nullptr;
    if (!cleanEnd) return std::string();
    if (code == "c" || code == "posix") return "en";
    return code.size() == 2 ? code : std::string();
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    std::size_t hostStart;
    if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else
        return false;
    for (char c : url)
        if (!isUrlCharacter(c)) return false;
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    return hostEnd > hostStart;
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        logError("refusing to open '%s': only plain http:// and https:// addresses are opened", url.c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        logError("cannot open '%s': %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

bool setClipboardText(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        logError("clipboard text holds a NUL character; the clipboard is left as it was");
        return false;
    }
    if (hasVideo() && SDL_SetClipboardText(text.c_str()) == 0) {
        processClipboardIsNewer = false;
        return true;
    }
    processClipboard() = text;
    processClipboardIsNewer = true;
    return true;
}

std::string getClipboardText() {
    if (!hasVideo() || processClipboardIsNewer) return processClipboard();
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::string();
    std::string result(text);
    SDL_free(text);
    return result;
}

std::string languageFromLocaleString(const std::string& locale) {
    std::string code = parseLanguage(locale);
    return code.empty() ? "en" : code;
}

std::string userLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        for (const SDL_Locale* l = locales; l->language != nullptr && code.empty(); ++l)
            code = parseLanguage(l->language);
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr) continue;
        std::string code = parseLanguage(value);
        if (!code.empty()) return code;
    }
    return "en";
}

}  // namespace engine::desktop
