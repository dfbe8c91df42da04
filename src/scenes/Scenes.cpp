/*
 * Registers the main menu scene, then the map scenes.
 */
#include "scenes/Scenes.h"

namespace scenes {

void RegisterAllScenes() {
    RegisterMainMenuScene();
    RegisterMapScenes();
}

}  // namespace scenes
