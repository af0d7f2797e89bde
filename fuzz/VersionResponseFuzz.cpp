// The version service's answer is read from whatever bytes come back: reading must never crash,
// throw or hang. The first byte also picks a second check: the request body built from two
// arbitrary settings must be JSON that reads back as those settings.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/services/VersionServiceMessages.h"

namespace {

bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

void CheckBody(std::string_view input) {
    const std::size_t cut = input.find('\0');
    const std::string code(input.substr(0, cut));
    const std::string key(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));
    const int type = static_cast<int>(input.size() % 7) - 3;
    const std::string body = game::VersionServiceMessages::RequestBody(code, key, type);
    const auto doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.size() != 3) std::abort();
    if (doc.value("type", "") != std::to_string(type)) std::abort();
    if (IsUtf8(code) && doc.value("app_code", "") != code) std::abort();
    if (IsUtf8(key) && doc.value("security_key", "") != key) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const game::VersionServiceMessages::Answer answer = game::VersionServiceMessages::ReadAnswer(input);
    // A code of "200" is only ever read from a document that is one.
    if (answer.code == "200" && !answer.parsed) std::abort();
    if (answer.version && !answer.parsed) std::abort();
    if (size > 0 && (data[0] & 1)) CheckBody(input.substr(1));
    return 0;
}
