#pragma once
// The loading screen's progress display, shared by every place that loads a
// scene behind it: the menu's Play and the mission's exits.
#include <string>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace game {

// "46%" for a progress of 0.456; the progress is held to 0..1 first.
std::string LoadProgressText(float progress);

// Once `load` has begun, fills `bar` and writes `text` with its progress. A
// display object that has gone is only logged ("Async not loaded!"): the load
// goes on without its display.
void ShowLoadProgress(const engine::LoadHandle& load, const engine::Ref<engine::Image>& bar,
                      const engine::Ref<engine::Text>& text);

}  // namespace game
