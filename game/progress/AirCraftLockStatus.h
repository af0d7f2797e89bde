// Which aircraft models are still locked, one flag per model in selection order (true = locked).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AirCraftLockStatus {
    static constexpr int kModelCount = 5;

    std::vector<bool> isLocked;

    bool operator==(const AirCraftLockStatus&) const = default;

    // A new player's list: model 0 open, every other model locked.
    static AirCraftLockStatus Initial(int models = kModelCount);

    // The list the aircraft screen and its purchases share for the whole run.
    static AirCraftLockStatus airCrftLockStatus;
    // Refreshes the shared list from storage; a new player's list while nothing is stored.
    static void InitializeAirCraftSelectionList();
    // Opens model `index` in the shared list and stores the list at once.
    static void SetLockUnlockStatusData(int index);

    std::string ToJson() const;
    static std::optional<AirCraftLockStatus> FromJson(std::string_view text);
};

}  // namespace game
