// The saved record's costs: a hot read (some entries are read every frame)
// and a durable write of one entry.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "engine/World.h"
#include "native/RecordFile.h"

namespace {

// Roughly the game's own record: its fixed keys and a few built ones.
void fillLikeTheGame(engine::PrefsStore& s) {
    const char* keys[] = {"Coins", "MedKitCount", "GrenadeCount", "CashEarned", "DiamondsEarned", "isTutorialDone",
                          "1st", "firstWin", "EnemyBotsKilled", "HeadshotKills", "PlayerDeaths", "MaxKillStreak",
                          "FriendlyBotsKilled", "TDMWins", "TDMLoose", "ShortRange", "PlayerAvatar", "CountryFlag",
                          "FirstTime", "FirstPlay", "music", "sound", "autoShoot", "autoAimAssist",
                          "TeamsArrangement", "three", "seven"};
    for (const char* k : keys) s.SetInt(k, 1);
    for (int i = 0; i < 20; ++i) s.SetInt("Gun" + std::to_string(i), 1);
    for (int m = 0; m < 4; ++m)
        for (int d = 0; d < 5; ++d) s.SetInt("UnlockLevels" + std::to_string(m) + std::to_string(d), 3);
    s.SetFloat("cameraSenstivity", 2.0f);
    s.SetString("PlayerName", "Player_123456");
}

void BM_HotReadInt(benchmark::State& state) {
    engine::PrefsStore s;
    fillLikeTheGame(s);
    const std::string key = "autoAimAssist";
    for (auto _ : state) benchmark::DoNotOptimize(s.GetInt(key));
}
BENCHMARK(BM_HotReadInt);

// The way game code reads it: the static facade with a literal key.
void BM_HotReadIntThroughPlayerPrefs(benchmark::State& state) {
    engine::World w;
    fillLikeTheGame(w.prefs());
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("autoAimAssist"));
}
BENCHMARK(BM_HotReadIntThroughPlayerPrefs);

// One SetInt on a record file: one committed transaction in the WAL.
void BM_DurableWriteInt(benchmark::State& state) {
    ScratchFolder dir;
    auto s = native::OpenRecordStore(dir.path, [&](const std::string& m) { state.SkipWithError(m.c_str()); });
    fillLikeTheGame(*s);
    int32_t v = 0;
    for (auto _ : state) s->SetInt("Coins", ++v);
    if (s->unsavedChanges() != 0) state.SkipWithError("writes were not saved");
}
BENCHMARK(BM_DurableWriteInt);

}  // namespace

BENCHMARK_MAIN();
