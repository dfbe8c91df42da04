/*
 * Fills a SoundManager from a data file by way of three tables that pair a field's name with a
 * pointer to that member. Load walks the tables to read and check the file into maps keyed by
 * name, and BuildSoundManager walks the same tables to copy the maps into the component. Because
 * both sides share the tables, a new source, list or clip needs one row here and its entry in the
 * file.
 */
#include "scenes/SoundPlayer.h"

#include "engine/DataFile.h"
#include "game/state/DataMemo.h"

namespace scenes {

namespace {

using engine::AudioClip;
using engine::DataNode;
using game::SoundManager;

// The name does three jobs: key in the file, key in sourceLoops and name of the child object.
// Renaming it changes all three, the member pointer none.
struct SourceField {
    const char* name;
    engine::Ref<engine::AudioSource> SoundManager::*field;
};
struct ListField {
    const char* name;
    std::vector<AudioClip> SoundManager::*field;
    size_t minClips;  // what the cues that use the list take from it
};
struct ClipField {
    const char* name;
    AudioClip SoundManager::*field;
};

// In the order the sources are made.
const SourceField kSources[] = {
    {"ShoutSource", &SoundManager::ShoutSource},   {"battleField", &SoundManager::battleField},
    {"BtnClickSource", &SoundManager::BtnClickSource}, {"DeathSource", &SoundManager::DeathSource},
    {"GameMusic", &SoundManager::GameMusic},       {"TDMStatusSource", &SoundManager::TDMStatusSource},
    {"HealSourc", &SoundManager::HealSourc},
};

const ListField kLists[] = {
    {"shoutSFX", &SoundManager::shoutSFX, 1},
    {"DeathSFX", &SoundManager::DeathSFX, 1},
    {"GrenadSFX", &SoundManager::GrenadSFX, 1},
    {"battleFieldSFX", &SoundManager::battleFieldSFX, 1},
    // The menus click with clip 0.
    {"BtnClickSFX", &SoundManager::BtnClickSFX, 1},
    {"CompanionHitSFX", &SoundManager::CompanionHitSFX, 1},
    {"Companion_PlayerDeath", &SoundManager::Companion_PlayerDeath, 1},
    {"ReloadingSFX", &SoundManager::ReloadingSFX, 1},
    // The heal voice and its follow-up, in that order.
    {"HealingSFX", &SoundManager::HealingSFX, 2},
};

const ClipField kClips[] = {
    {"HeadShot", &SoundManager::HeadShot},         {"GainLead", &SoundManager::GainLead},
    {"LostLead", &SoundManager::LostLead},         {"TDM_StartVO", &SoundManager::TDM_StartVO},
    {"MainMenuSound", &SoundManager::MainMenuSound}, {"GamePlaySound", &SoundManager::GamePlaySound},
    {"TDMSound", &SoundManager::TDMSound},
};

// Both fields are read through their own node, so a failure names "name" or "length" and not just
// the clip.
AudioClip Clip(const DataNode& n) {
    AudioClip clip;
    const DataNode name = n["name"];
    clip.name = name.String();
    if (clip.name.empty()) name.Fail("expected a clip name, not an empty text");
    const DataNode length = n["length"];
    clip.length = length.Float();
    // A source plays "until the clip's length has played": a clip of no length never sounds.
    if (clip.length <= 0) length.Fail("expected a length in seconds above 0");
    return clip;
}

}  // namespace

SoundPlayerData SoundPlayerData::Load() {
    const auto json = game::LoadDataMemo(kFile);
    const DataNode root(*json, kFile);
    SoundPlayerData d;
    const DataNode sources = root["sources"];
    // Every source in the table needs its "loop" entry; there is no default.
    for (const SourceField& s : kSources) d.sourceLoops[s.name] = sources[s.name]["loop"].Bool();
    const DataNode lists = root["lists"];
    for (const ListField& l : kLists) {
        const DataNode list = lists[l.name];
        // Taking the reference creates the map entry even for an empty list, so the check below
        // sees 0 clips. HealingSFX with one clip fails, as its row asks for 2; extra clips are
        // kept.
        std::vector<AudioClip>& clips = d.lists[l.name];
        for (size_t i = 0; i < list.Size(); ++i) clips.push_back(Clip(list[i]));
        if (clips.size() < l.minClips)
            list.Fail("expected at least " + std::to_string(l.minClips) + " clip" + (l.minClips > 1 ? "s" : ""));
    }
    const DataNode clips = root["clips"];
    for (const ClipField& c : kClips) d.clips[c.name] = Clip(clips[c.name]);
    return d;
}

// Expects data that came from Load. The lookups use at(), so a name missing from the maps throws
// std::out_of_range instead of silently giving a source or list its default; a default-made
// SoundPlayerData already fails at the first source.
SoundManager* BuildSoundManager(const SoundPlayerData& data, engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("SoundManager", parent);
    auto* sm = root->AddComponent<SoundManager>();
    for (const SourceField& s : kSources) {
        auto* source = engine::GameObject::Create(s.name, root)->AddComponent<engine::AudioSource>();
        source->loop = data.sourceLoops.at(s.name);
        // Writes the member that the row points to, for example sm->GameMusic for the "GameMusic"
        // row.
        sm->*s.field = source;
    }
    for (const ListField& l : kLists) sm->*l.field = data.lists.at(l.name);
    for (const ClipField& c : kClips) sm->*c.field = data.clips.at(c.name);
    return sm;
}

}  // namespace scenes
