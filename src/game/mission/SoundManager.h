#pragma once
// The game's voice and effect cues and its background music, in the menu and
// in the missions. Each cue has its own source and fixed volume; only the
// music and the button click follow the player's saved settings ("music",
// "sound"). Every cue replaces what its source was playing; nothing queues.
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class SoundManager : public engine::Component {
public:
    // The newest enabled sound player.
    static engine::Ref<SoundManager> instance;

    // Sources, set by the scene.
    engine::Ref<engine::AudioSource> ShoutSource;
    engine::Ref<engine::AudioSource> battleField;
    engine::Ref<engine::AudioSource> BtnClickSource;
    engine::Ref<engine::AudioSource> DeathSource;
    engine::Ref<engine::AudioSource> GameMusic;
    engine::Ref<engine::AudioSource> TDMStatusSource;
    engine::Ref<engine::AudioSource> HealSourc;

    // Clip lists, set by the scene. HealingSFX holds the two heal voices in order;
    // BtnClickSFX is indexed by the caller.
    std::vector<engine::AudioClip> shoutSFX;
    std::vector<engine::AudioClip> DeathSFX;
    std::vector<engine::AudioClip> GrenadSFX;
    std::vector<engine::AudioClip> battleFieldSFX;
    std::vector<engine::AudioClip> BtnClickSFX;
    std::vector<engine::AudioClip> CompanionHitSFX;
    std::vector<engine::AudioClip> Companion_PlayerDeath;
    std::vector<engine::AudioClip> ReloadingSFX;
    std::vector<engine::AudioClip> HealingSFX;

    engine::AudioClip HeadShot;
    engine::AudioClip GainLead;
    engine::AudioClip LostLead;
    engine::AudioClip TDM_StartVO;

    engine::AudioClip MainMenuSound;
    engine::AudioClip GamePlaySound;
    engine::AudioClip TDMSound;

    void OnEnable() override;
    void Start() override;

    void Btnclick(int n);
    void Shout(float delay);
    void ShoutFun();
    void EnemyDeathSound();
    void ReloadingFun();
    void BattleField();
    void ComapnionHitSound();
    void PlayerDeathSound();
    void HeadShot_Fun();
    void Healing_Fun(float delay);
    void HealVo();
    void HealVoSec();
    void Grenade_Fun();
    void TDM_Start();
    void TDM_StatusFun(bool staus);
    void GamePlayMusic(const engine::AudioClip& clip);
    void GamePlayMusic();

private:
    // Plays `clip` on `source` at `volume`, replacing what it played.
    static void PlayOn(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip& clip, float volume);
    static void PlayRandom(const engine::Ref<engine::AudioSource>& source, const std::vector<engine::AudioClip>& clips,
                           float volume);
    static float MusicVolume();
};

}  // namespace game
