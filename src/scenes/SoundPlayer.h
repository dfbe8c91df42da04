#pragma once
// The sound player of every scene, from data/sounds.json: its sources (one
// child object each, named after the field) and its clip lists. Read and checked
// once where a scene is built; a missing or malformed field stops the load with
// an engine::DataError naming the file and the field.
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "game/mission/SoundManager.h"

namespace scenes {

struct SoundPlayerData {
    static constexpr const char* kFile = "sounds.json";

    std::map<std::string, bool> sourceLoops;                     // by source field name
    std::map<std::string, std::vector<engine::AudioClip>> lists;  // by list field name
    std::map<std::string, engine::AudioClip> clips;               // by clip field name

    // Reads the file through the current world's data source. Throws engine::DataError.
    static SoundPlayerData Load();
};

// "SoundManager" under `parent` (or at the root), its sources as children
// "SoundManager/GameMusic", …, every source and clip field set from `data`.
game::SoundManager* BuildSoundManager(const SoundPlayerData& data, engine::GameObject* parent = nullptr);

}  // namespace scenes
