// Opens a web address with the system's handler (the browser, or the store's application on a
// phone). Only http and https addresses of plain URL characters are handed on: an address comes
// from a setting, and the system's opener would otherwise start programs, open local files or
// read an address that starts with '-' as an option of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sf {

class UrlOpener {
public:
    using Handler = std::function<bool(const std::string& url)>;

    // True for "http://" or "https://" (any case), a host, and nothing but URL characters
    // (no spaces, quotes, shell characters or bytes outside ASCII: those are percent-encoded).
    static bool IsWebAddress(std::string_view url);

    // Refuses anything but a web address with one log line; otherwise hands it to the handler
    // and returns whether the system took it.
    static bool Open(std::string_view url);

    // What opens an accepted address; the system's opener until replaced (tests record the
    // addresses instead). Returns the previous handler; an empty one restores the system's.
    static Handler SetHandler(Handler handler);
};

}  // namespace sf
