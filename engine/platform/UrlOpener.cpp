/*
 * Tests an address against a fixed character set and a small host check, then hands it to a
 * replaceable handler or to SDL. Open runs the test first, so a handler receives no refused
 * address. The handler is shared state guarded by g_Mutex.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <cctype>
#include <mutex>

#include "engine/core/Log.h"

namespace sf {
namespace {

std::mutex g_Mutex;
UrlOpener::Handler g_Handler;

bool SystemOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("The address could not be opened: {0}", SDL_GetError());
    return false;
}

// RFC 3986's unreserved and reserved characters and '%', less the quote and the dollar sign
// that a shell-script opener could still read as its own.
bool IsUrlCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
        case '-': case '.': case '_': case '~': case ':': case '/': case '?': case '#': case '[': case ']':
        case '@': case '!': case '&': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
        case '%':
            return true;
        default:
            return false;
    }
}

// `prefix` has to be lower case already, because only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// For the log line: what was refused, with anything unprintable shown as '?'.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) c = '?';
    }
    return out;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "http://")) rest = 7;
    else if (StartsWithNoCase(url, "https://")) rest = 8;
    else return false;
    for (unsigned char c : url) {
        if (!IsUrlCharacter(c)) return false;
    }
    const std::size_t hostEnd = url.find_first_of("/?#", rest);
    const std::string_view host = url.substr(rest, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - rest);
    return !host.empty() && host.front() != '-' && host.front() != '@' && host.front() != ':';
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open '{0}': only http and https addresses are opened", Printable(url));
        return false;
    }
    Handler handler;
    {
        std::lock_guard lock(g_Mutex);
        // Copied under the lock but called after it is released: std::mutex is not recursive, so a
        // handler that called SetHandler would otherwise deadlock.
        handler = g_Handler;
    }
    const std::string address(url);
    return handler ? handler(address) : SystemOpen(address);
}

UrlOpener::Handler UrlOpener::SetHandler(Handler handler) {
    std::lock_guard lock(g_Mutex);
    // After the swap the parameter holds the previous handler, ready to return.
    std::swap(g_Handler, handler);
    return handler;
}

}  // namespace sf
