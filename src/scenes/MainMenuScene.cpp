#include "scenes/Scenes.h"

namespace scenes {

void RegisterMainMenuScene() {}

}  // namespace scenes
