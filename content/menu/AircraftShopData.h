// The aircraft shop's content: each player aircraft's name, price and statistics in carousel
// order (the order of kPlayerAircraft), and the paint palette the menu's swatches and the
// battle's paint share.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace content {

struct AircraftShopEntry {
    const char* name;        // the carousel model's name, the screen's title
    const char* detailName;  // the statistics panel's line about it
    int price;               // gold; the first aircraft is the player's from the start
    int hitPower;
    int firePower;
    int speed;      // km/h
    int lockRange;  // km
};

inline constexpr int kAircraftShopCount = 5;
inline constexpr std::array<AircraftShopEntry, kAircraftShopCount> kAircraftShop{{
    {"F/A-18 HORNET", "CARRIER FIGHTER", 0, 55, 50, 1915, 3},
    {"F-22 RAPTOR", "AIR DOMINANCE", 12000, 80, 70, 2410, 5},
    {"F-35 LIGHTNING", "STEALTH MULTIROLE", 18000, 70, 85, 1930, 4},
    {"MIRAGE 2000", "DELTA INTERCEPTOR", 25000, 65, 60, 2335, 4},
    {"TYPHOON", "CANARD DELTA", 35000, 90, 80, 2495, 5},
}};

// The slider ends the statistics are drawn against.
inline constexpr int kAircraftPowerMax = 100;
inline constexpr int kAircraftSpeedMax = 3000;
inline constexpr int kAircraftLockRangeMax = 6;

// Entry 0 is the aircraft's own factory grey, so a model left on it looks as it always did.
inline constexpr int kPaintCount = 8;
inline const std::array<sf::Color, kPaintCount> kPaintPalette{{
    {0.62f, 0.65f, 0.68f, 1},  // factory grey
    {0.16f, 0.24f, 0.42f, 1},  // navy
    {0.72f, 0.62f, 0.44f, 1},  // desert sand
    {0.33f, 0.38f, 0.22f, 1},  // olive
    {0.72f, 0.12f, 0.12f, 1},  // crimson
    {0.92f, 0.93f, 0.95f, 1},  // arctic white
    {0.2f, 0.21f, 0.23f, 1},   // charcoal
    {0.85f, 0.55f, 0.12f, 1},  // amber
}};

}  // namespace content
