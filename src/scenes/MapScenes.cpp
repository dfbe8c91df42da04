#include "scenes/Scenes.h"

namespace scenes {

void RegisterMapScenes() {}

}  // namespace scenes
