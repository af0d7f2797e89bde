// Reading and writing the plain records the game stores as compact JSON. Members are written in
// the order given; on reading, a missing member keeps its default and unknown members are
// ignored, but a member of the wrong kind (or an integer out of range) makes the text unreadable.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::RecordJson {

using Object = nlohmann::ordered_json;

std::string Dump(const Object& object);
// The object the text holds, or nothing when the text is not one JSON object.
std::optional<Object> ParseObject(std::string_view text);

bool ReadInt(const Object& object, const char* member, int& out);
bool ReadBool(const Object& object, const char* member, bool& out);
bool ReadBoolList(const Object& object, const char* member, std::vector<bool>& out);
bool ReadIntList(const Object& object, const char* member, std::vector<int>& out);

}  // namespace game::RecordJson
