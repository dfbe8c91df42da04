#pragma once
// Small helpers the map scene builders make their named objects and widgets
// with. Every object gets its name at creation, so a path lookup
// ("Canvas/HUD/LevelPanel/LevelNumber") finds it.
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "scenes/MapData.h"

namespace scenes {

// An object under `parent` (the root when null), hidden when `active` is false.
engine::GameObject* MakeObject(const std::string& name, engine::GameObject* parent, bool active = true);
// An object placed at a point of the map data.
engine::GameObject* MakePoint(const std::string& name, engine::GameObject* parent, const PointData& point);

engine::Text* MakeText(const std::string& name, engine::GameObject* parent, const std::string& text = "",
                       bool active = true);
engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, const engine::Sprite& sprite = {},
                         bool active = true);
engine::Toggle* MakeToggle(const std::string& name, engine::GameObject* parent, bool isOn, bool active = true);
engine::AudioSource* MakeAudioSource(const std::string& name, engine::GameObject* parent, float volume,
                                     bool loop = false);

}  // namespace scenes
