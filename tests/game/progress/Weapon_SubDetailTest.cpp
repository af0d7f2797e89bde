/*
 * Fixes the text format of a weapon record and of a list of records. Writing must give exact JSON,
 * because progress already stored has that form. Reading is lenient about missing or unknown
 * members but strict about types and ranges, and one bad record makes the whole list unreadable.
 */
#include <gtest/gtest.h>

#include "game/progress/Weapon_SubDetail.h"

namespace game {
namespace {

// Gives each member a value other than its default, so a member dropped in writing or reading
// changes the result.
Weapon_SubDetail Missile() {
    Weapon_SubDetail r;
    r.wpnNm_Value = WpnNm::MSL1;
    r.wpn_Type = wpnType::missile;
    r.power = 30;
    r.speed = 40;
    r.rate = 45;
    r.ammo = 12;
    r.weaponUnlockVal = 2000;
    r.isEquipt = true;
    return r;
}

TEST(Weapon_SubDetail, WritesCompactJsonWithMembersInOrder) {
    EXPECT_EQ(Missile().ToJson(),
              R"({"wpnNm_Value":5,"wpn_Type":1,"power":30,"speed":40,"rate":45,"ammo":12,"weaponUnlockVal":2000,"isEquipt":true})");
    EXPECT_EQ(Weapon_SubDetail{}.ToJson(),
              R"({"wpnNm_Value":0,"wpn_Type":0,"power":0,"speed":0,"rate":0,"ammo":0,"weaponUnlockVal":0,"isEquipt":false})");
}

// The second record uses the highest name, 14, the highest type, 2, and a negative power, so the
// ends of the enum ranges are accepted and the sign is kept.
TEST(Weapon_SubDetail, ListOfRecordsEachFollowedByQuestionMarkReadsBack) {
    const std::string text =
        R"({"wpnNm_Value":5,"wpn_Type":1,"power":30,"speed":40,"rate":45,"ammo":12,"weaponUnlockVal":2000,"isEquipt":true}?)"
        R"({"wpnNm_Value":14,"wpn_Type":2,"power":-7,"speed":0,"rate":1,"ammo":0,"weaponUnlockVal":9000,"isEquipt":false}?)";
    std::optional<std::vector<Weapon_SubDetail>> list = Weapon_SubDetail::FromList(text);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], Missile());
    EXPECT_EQ((*list)[1].wpnNm_Value, WpnNm::SMSL5);
    EXPECT_EQ((*list)[1].wpn_Type, wpnType::specialmissile);
    EXPECT_EQ((*list)[1].power, -7);
    EXPECT_EQ((*list)[1].weaponUnlockVal, 9000);
    EXPECT_FALSE((*list)[1].isEquipt);
    EXPECT_EQ(Weapon_SubDetail::ToList(*list), text);

    // Empty text is a valid list with no records, which is different from the nullopt given for a
    // malformed one.
    EXPECT_EQ(Weapon_SubDetail::FromList(""), std::vector<Weapon_SubDetail>{});
    EXPECT_EQ(Weapon_SubDetail::ToList({}), "");
}

TEST(Weapon_SubDetail, MissingMembersReadAsZeroAndFalseAndUnknownOnesAreIgnored) {
    EXPECT_EQ(Weapon_SubDetail::FromJson("{}"), Weapon_SubDetail{});
    std::optional<Weapon_SubDetail> r = Weapon_SubDetail::FromJson(R"( { "ammo" : 7, "isEquipt": true, "colour": "red" } )");
    ASSERT_TRUE(r);
    Weapon_SubDetail expected;
    expected.ammo = 7;
    expected.isEquipt = true;
    EXPECT_EQ(*r, expected);
}

TEST(Weapon_SubDetail, TextsThatAreNotRecordsReadAsNothing) {
    // Besides wrong shapes and types, these include values just outside the enums (15 for the
    // name, -1 and 3 for the type), an ammo count above the largest 32-bit int, and an explicit
    // null, which is not treated as a missing member.
    for (const char* text : {"", "null", "[]", "{", "12", R"({"power":"30"})", R"({"power":1.5})", R"({"isEquipt":1})",
                             R"({"wpnNm_Value":15})", R"({"wpn_Type":-1})", R"({"wpn_Type":3})",
                             R"({"ammo":3000000000})", R"({"ammo":null})"}) {
        EXPECT_EQ(Weapon_SubDetail::FromJson(text), std::nullopt) << text;
    }
    // FromList is strict: a missing closing mark fails, as in the first text, and so does an empty
    // record between two marks. Keeping the records of a cut list is left to
    // StorageManager::ReadWeaponList. In the last text a good second record does not save the bad
    // first one.
    for (const char* list : {"{}", "{}??", "x?", "{}?{", "?", R"({"ammo":"1"}?{}?)"}) {
        EXPECT_EQ(Weapon_SubDetail::FromList(list), std::nullopt) << list;
    }
}

}  // namespace
}  // namespace game
