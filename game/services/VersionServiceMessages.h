// The two messages of the version service: the body the check posts and the answer it reads.
// Plain functions of their bytes (no world, no network), so any answer can be tried on them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class VersionServiceMessages {
public:
    struct Answer {
        bool parsed = false;                 // the body is a JSON document
        std::string code;                    // "code" as text: "200" for 200 or "200"; empty when absent
        std::optional<std::string> version;  // "data" → "version" as text, when there is one
    };

    // The service's own layout, byte for byte; the two texts are written as JSON string
    // contents (quotes, backslashes and control characters escaped, bytes that are not UTF-8
    // replaced), so that no setting can break the document.
    static std::string RequestBody(std::string_view appCode, std::string_view securityKey, int type);

    // Never throws, whatever the bytes.
    static Answer ReadAnswer(std::string_view body);
};

}  // namespace game
