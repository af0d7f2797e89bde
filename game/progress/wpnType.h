// The three rows of the weapon shop.
#pragma once

#include <string_view>

namespace game {

enum class wpnType { gun = 0, missile = 1, specialmissile = 2 };

// The type's name as the shop's log lines write it ("gun", "missile", "specialmissile").
constexpr std::string_view wpnTypeName(wpnType type) {
    switch (type) {
        case wpnType::gun: return "gun";
        case wpnType::missile: return "missile";
        case wpnType::specialmissile: return "specialmissile";
    }
    return "";
}

}  // namespace game
