#pragma once
// Every scene of the game, registered by name with the current world.

namespace scenes {

// "MainMenu", "MapOne", "MapTwo", "MapThree", "MapFour".
void RegisterAllScenes();

void RegisterMainMenuScene();
// The characters the profile's name field takes.
inline constexpr int kPlayerNameLimit = 32;
void RegisterMapScenes();

}  // namespace scenes
