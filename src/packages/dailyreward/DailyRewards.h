#pragma once
// The main menu's daily-reward panel: one prize per local calendar day, days 1
// to 7 in turn and then day 1 again. A missed day does not break the run; the
// next claim simply takes the next day of the sequence. A clock set back before
// the last claim grants nothing until the date has passed that claim again, so
// moving the clock back and forth cannot farm prizes.
//
// Prizes go straight into the game's saved record under the game's own key
// names; the panel keeps its own progress under keys prefixed "DailyReward."
// in the same store. The menu hears about new coins through `onCoinsChanged`.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Engine.h"

namespace dailyreward {

enum class PrizeKind { Gun, Coins };

struct Prize {
    int day;                  // 1 to 7
    PrizeKind kind;
    int32_t amount;           // the gun index for a gun, the coins added for coins
    std::string_view message; // shown on the panel; empty for coin days
};

inline constexpr int kDays = 7;

// The week of prizes, day 1 first.
const std::array<Prize, kDays>& Prizes();
// The prize of day 1 to 7; throws std::out_of_range for any other day.
const Prize& PrizeForDay(int day);

// The panel's own entries in the preferences store.
inline constexpr char kLastClaimDateKey[] = "DailyReward.LastClaimDate";  // days since 1970-01-01
inline constexpr char kLastClaimedDayKey[] = "DailyReward.LastClaimedDay";  // 1 to 7

class DailyRewards : public engine::Component {
public:
    // True when nothing has been claimed yet or today is later than the last claim.
    bool IsPrizeDue() const;
    // The day of the sequence (1 to 7) the next claim grants, whether or not it is due today.
    int DueDay() const;
    // Grants the due prize, records today's claim and raises `onCoinsChanged`.
    // Nothing when no prize is due (already claimed today, or the clock is
    // before the last claim).
    std::optional<Prize> Claim();

    // Raised after every claim, for the menu to refresh its coin texts.
    engine::Event<> onCoinsChanged;
    // Where the panel shows a gun prize's message; may stay unset.
    engine::Ref<engine::Text> messageText;
};

}  // namespace dailyreward
