#include "game/services/VersionServiceMessages.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace game {
namespace {

using Json = nlohmann::json;

// A JSON scalar read as text, the way the service's answer is compared: a number written as
// its digits (200 and 200.0 both read "200"), a text as itself. None for anything else.
std::optional<std::string> AsText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return value.get_ref<const std::string&>();
        case Json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float: {
            const double d = value.get<double>();
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
                return std::to_string(static_cast<std::int64_t>(d));
            }
            return value.dump();
        }
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        default: return std::nullopt;
    }
}

std::string JsonStringContents(std::string_view text) {
    const std::string quoted = Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

std::string VersionServiceMessages::RequestBody(std::string_view appCode, std::string_view securityKey, int type) {
    return "{\"app_code\": \"" + JsonStringContents(appCode) + "\",\"security_key\": \"" +
           JsonStringContents(securityKey) + "\",\"type\": \"" + std::to_string(type) + "\"}";
}

VersionServiceMessages::Answer VersionServiceMessages::ReadAnswer(std::string_view body) {
    Answer out;
    try {
        const Json doc = Json::parse(body.begin(), body.end(), nullptr, false);
        if (doc.is_discarded()) return out;
        out.parsed = true;
        if (!doc.is_object()) return out;
        if (auto code = doc.find("code"); code != doc.end()) out.code = AsText(*code).value_or("");
        if (auto data = doc.find("data"); data != doc.end() && data->is_object()) {
            if (auto version = data->find("version"); version != data->end()) out.version = AsText(*version);
        }
    } catch (const std::exception&) {
        // Only running out of memory can throw here; an answer that cannot be read is no answer.
        return Answer{};
    }
    return out;
}

}  // namespace game
