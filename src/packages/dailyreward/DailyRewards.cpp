#include "packages/dailyreward/DailyRewards.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"

namespace dailyreward {

namespace {

using engine::PlayerPrefs;
using Limits = std::numeric_limits<int32_t>;

// The game's record keys this panel writes to. A package cannot reach the
// game's key table, so they are spelled here; the game's tests check that
// both agree.
constexpr char kGunKeyPrefix[] = "Gun";
constexpr char kCoinsKey[] = "Coins";

// No date is this early, so it stands for "never claimed".
constexpr int32_t kNeverClaimed = Limits::min();

constexpr std::array<Prize, kDays> kPrizes{{
    {1, PrizeKind::Gun, 1, "Assault Rifle Unlocked"},
    {2, PrizeKind::Coins, 2500, ""},
    {3, PrizeKind::Coins, 5000, ""},
    {4, PrizeKind::Gun, 7, "Shotgun Unlocked"},
    {5, PrizeKind::Coins, 7500, ""},
    {6, PrizeKind::Coins, 15000, ""},
    {7, PrizeKind::Coins, 30000, ""},
}};

int32_t Today() {
    long day = engine::Application::Today().DayNumber();
    return int32_t(std::clamp<long>(day, Limits::min() + 1L, Limits::max()));
}

int32_t LastClaimDate() { return PlayerPrefs::GetInt(kLastClaimDateKey, kNeverClaimed); }

void Grant(const Prize& prize) {
    if (prize.kind == PrizeKind::Gun) {
        PlayerPrefs::SetInt(kGunKeyPrefix + std::to_string(prize.amount), 1);
        return;
    }
    // Read, add, write; saturate rather than wrap a huge balance into a negative one.
    int64_t sum = int64_t(PlayerPrefs::GetInt(kCoinsKey)) + prize.amount;
    PlayerPrefs::SetInt(kCoinsKey, int32_t(std::min<int64_t>(sum, Limits::max())));
}

}  // namespace

const std::array<Prize, kDays>& Prizes() { return kPrizes; }

const Prize& PrizeForDay(int day) {
    if (day < 1 || day > kDays) throw std::out_of_range("no daily prize for day " + std::to_string(day));
    return kPrizes[size_t(day - 1)];
}

bool DailyRewards::IsPrizeDue() const {
    int32_t last = LastClaimDate();
    return last == kNeverClaimed || Today() > last;
}

int DailyRewards::DueDay() const {
    // A value outside the week (an edited or damaged record) starts the week again.
    int last = PlayerPrefs::GetInt(kLastClaimedDayKey, 0);
    return last >= 1 && last <= kDays ? last % kDays + 1 : 1;
}

std::optional<Prize> DailyRewards::Claim() {
    if (!IsPrizeDue()) return std::nullopt;
    const Prize& prize = PrizeForDay(DueDay());
    // The prize is written before the claim is recorded: should the process die
    // in between, the player keeps the prize rather than losing it.
    Grant(prize);
    PlayerPrefs::SetInt(kLastClaimedDayKey, prize.day);
    PlayerPrefs::SetInt(kLastClaimDateKey, Today());
    if (messageText && !prize.message.empty()) messageText->text = std::string(prize.message);
    onCoinsChanged.Invoke();
    return prize;
}

}  // namespace dailyreward
