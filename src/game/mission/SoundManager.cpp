#include "game/mission/SoundManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "game/state/PlaySelection.h"

namespace game {

engine::Ref<SoundManager> SoundManager::instance;

namespace {
constexpr float kClickVolume = 0.3f;
constexpr float kMusicVolume = 0.4f;
}  // namespace

void SoundManager::OnEnable() { instance = this; }

void SoundManager::Start() {
    // A fresh install starts with music and sound on; until this has run once
    // both keys read 0, so the very first menu frame is silent.
    if (engine::PlayerPrefs::GetInt("FirstPlay") == 0) {
        engine::PlayerPrefs::SetInt("FirstPlay", 1);
        engine::PlayerPrefs::SetInt("music", 1);
        engine::PlayerPrefs::SetInt("sound", 1);
    }
}

void SoundManager::PlayOn(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip& clip, float volume) {
    source->clip = clip;
    source->volume = volume;
    source->Play();
}

void SoundManager::PlayRandom(const engine::Ref<engine::AudioSource>& source,
                              const std::vector<engine::AudioClip>& clips, float volume) {
    // An empty list plays nothing and draws nothing, so the game's draws stay as they were.
    if (clips.empty()) return;
    PlayOn(source, clips[size_t(engine::Random::Range(0, int(clips.size())))], volume);
}

float SoundManager::MusicVolume() { return engine::PlayerPrefs::GetInt("music") == 1 ? kMusicVolume : 0.0f; }

void SoundManager::Btnclick(int n) {
    if (n < 0 || size_t(n) >= BtnClickSFX.size()) {
        engine::Debug::LogWarning("SoundManager: there is no button click clip " + std::to_string(n));
        return;
    }
    PlayOn(BtnClickSource, BtnClickSFX[size_t(n)], engine::PlayerPrefs::GetInt("sound") == 1 ? kClickVolume : 0.0f);
}

void SoundManager::Shout(float delay) { Invoke("ShoutFun", delay, [this] { ShoutFun(); }); }

void SoundManager::ShoutFun() {
    if (PlaySelection::Get().currentGameMode == GameMode::TDM)
        PlayRandom(DeathSource, shoutSFX, 0.8f);
    else
        EnemyDeathSound();
}

void SoundManager::EnemyDeathSound() { PlayRandom(DeathSource, DeathSFX, 0.8f); }

void SoundManager::ReloadingFun() {
    // A reload voice never talks over another voice of the same source.
    if (ShoutSource->isPlaying()) return;
    PlayRandom(ShoutSource, ReloadingSFX, 0.8f);
}

void SoundManager::BattleField() { PlayRandom(battleField, battleFieldSFX, 0.5f); }

void SoundManager::ComapnionHitSound() { PlayRandom(ShoutSource, CompanionHitSFX, 0.3f); }

void SoundManager::PlayerDeathSound() { PlayRandom(ShoutSource, Companion_PlayerDeath, 0.5f); }

void SoundManager::HeadShot_Fun() { PlayOn(ShoutSource, HeadShot, 0.8f); }

void SoundManager::Healing_Fun(float delay) { Invoke("HealVo", delay, [this] { HealVo(); }); }

void SoundManager::HealVo() {
    if (!HealingSFX.empty()) PlayOn(HealSourc, HealingSFX[0], 1.0f);
    Invoke("HealVoSec", 0.3, [this] { HealVoSec(); });
}

void SoundManager::HealVoSec() {
    if (HealingSFX.size() > 1) PlayOn(HealSourc, HealingSFX[1], 0.5f);
}

void SoundManager::Grenade_Fun() { PlayRandom(ShoutSource, GrenadSFX, 0.6f); }

void SoundManager::TDM_Start() { PlayOn(ShoutSource, TDM_StartVO, 0.6f); }

void SoundManager::TDM_StatusFun(bool staus) { PlayOn(TDMStatusSource, staus ? GainLead : LostLead, 0.6f); }

void SoundManager::GamePlayMusic(const engine::AudioClip& clip) {
    // The level is set as the clip starts (not a moment after), so what the
    // source reports having played carries the volume it was heard at.
    GameMusic->clip = clip;
    GameMusic->volume = MusicVolume();
    GameMusic->Play();
}

void SoundManager::GamePlayMusic() { GameMusic->volume = MusicVolume(); }

}  // namespace game
