/*
 * Parses text into one JSON object and copies named members into the caller's variables, checking
 * the kind of each before the copy. The readers return false only for a member that is present but
 * unusable, so callers preset their defaults, chain the reads with && and stop at the first bad
 * one.
 */
#include "game/progress/RecordJson.h"

#include <climits>

namespace game::RecordJson {
namespace {

// The unsigned case comes first because is_number_integer() is true for unsigned numbers too. Read
// as long long, 18446744073709551615 would turn into -1 and pass the range test. A number with a
// fraction part, even 1.0, is refused.
bool IsInt(const Object& value) {
    if (value.is_number_unsigned()) return value.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
    if (value.is_number_integer()) {
        const long long v = value.get<long long>();
        return v >= INT_MIN && v <= INT_MAX;
    }
    return false;
}

}  // namespace

std::string Dump(const Object& object) { return object.dump(); }

std::optional<Object> ParseObject(std::string_view text) {
    // With exceptions off, malformed text comes back as a discarded value, tested below.
    Object parsed = Object::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

bool ReadInt(const Object& object, const char* member, int& out) {
    auto it = object.find(member);
    if (it == object.end()) return true;
    if (!IsInt(*it)) return false;
    out = it->get<int>();
    return true;
}

bool ReadBool(const Object& object, const char* member, bool& out) {
    auto it = object.find(member);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadBoolList(const Object& object, const char* member, std::vector<bool>& out) {
    auto it = object.find(member);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    // Collected apart and moved out only when each element has passed, so a failed read leaves
    // `out` untouched.
    std::vector<bool> values;
    for (const Object& v : *it) {
        if (!v.is_boolean()) return false;
        values.push_back(v.get<bool>());
    }
    out = std::move(values);
    return true;
}

bool ReadIntList(const Object& object, const char* member, std::vector<int>& out) {
    auto it = object.find(member);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    std::vector<int> values;
    for (const Object& v : *it) {
        if (!IsInt(v)) return false;
        values.push_back(v.get<int>());
    }
    out = std::move(values);
    return true;
}

}  // namespace game::RecordJson
