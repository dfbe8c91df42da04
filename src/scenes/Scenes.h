#pragma once
// Every scene of the game, registered by name with the current world.

namespace scenes {

// "MainMenu", "MapOne", "MapTwo", "MapThree", "MapFour".
void RegisterAllScenes();

void RegisterMainMenuScene();
void RegisterMapScenes();

}  // namespace scenes
