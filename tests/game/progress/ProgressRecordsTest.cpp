/*
 * Checks the JSON form of the small progress records: weapon unlock flags, aircraft locks and
 * paint colours. Records are written, compared with the exact text and read back, and malformed
 * text must give nothing instead of a partly filled record. The template runs the same checks on
 * the three weapon flag types.
 */
#include <gtest/gtest.h>

#include "game/progress/AirCraftLockStatus.h"
#include "game/progress/AircraftsPaintColor.h"
#include "game/progress/WeaponRowLockFlags.h"

namespace game {
namespace {

// The three weapon rows share one layout under three names.
template <class Flags>
void CheckLockFlags() {
    Flags flags;
    flags.unlockVal = {false, true, true, false, true};
    EXPECT_EQ(flags.ToJson(), R"({"unlockVal":[false,true,true,false,true]})");
    EXPECT_EQ(Flags::FromJson(flags.ToJson()), flags);
    // An object without the member is valid and reads as a default record, unlike the texts below,
    // which give no record.
    EXPECT_EQ(Flags::FromJson("{}"), Flags{});
    // In order: no text, an array at the top level, a member that is no array, a number among the
    // booleans, and text that is cut short.
    for (const char* bad : {"", "[true]", R"({"unlockVal":true})", R"({"unlockVal":[true,1]})", R"({"unlockVal":[true)"}) {
        EXPECT_EQ(Flags::FromJson(bad), std::nullopt) << bad;
    }
}

TEST(ProgressRecords, LockFlagsOfEachWeaponRow) {
    CheckLockFlags<gunUnlockValue>();
    CheckLockFlags<missileUnlockValue>();
    CheckLockFlags<specialMissileUnlockvalue>();
}

TEST(ProgressRecords, AircraftLockListStartsWithOnlyTheFirstModelOpen) {
    const AirCraftLockStatus initial = AirCraftLockStatus::Initial();
    EXPECT_EQ(initial.ToJson(), R"({"isLocked":[false,true,true,true,true]})");
    // A list of three is accepted as stored; it is not padded to the five entries of the initial
    // list.
    EXPECT_EQ(AirCraftLockStatus::FromJson(R"({"isLocked":[false,false,true]})")->isLocked,
              (std::vector<bool>{false, false, true}));
    EXPECT_EQ(AirCraftLockStatus::FromJson(R"({"isLocked":[0,1]})"), std::nullopt);
}

TEST(ProgressRecords, PaintListHoldsOnePaletteIndexPerModel) {
    EXPECT_EQ(AircraftsPaintColor::Initial(5).ToJson(), R"({"aircraftPaintColorIndexArr":[0,0,0,0,0]})");
    AircraftsPaintColor paint;
    paint.aircraftPaintColorIndexArr = {0, 0, 4, 1, 0};
    EXPECT_EQ(paint.ToJson(), R"({"aircraftPaintColorIndexArr":[0,0,4,1,0]})");
    EXPECT_EQ(AircraftsPaintColor::FromJson(paint.ToJson()), paint);
    // A fraction, a string in place of the array, and a number above 2147483647, the largest
    // 32-bit int, are refused and not rounded or cut down.
    for (const char* bad : {R"({"aircraftPaintColorIndexArr":[0.5]})", R"({"aircraftPaintColorIndexArr":"0,1"})",
                            R"({"aircraftPaintColorIndexArr":[99999999999]})"}) {
        EXPECT_EQ(AircraftsPaintColor::FromJson(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace game
