/*
 * Forwards the clock calls to whichever world is current and keeps no state of its own; with no
 * current world, each call throws MissingReferenceError.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

float Time::deltaTime() { return World::current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::current().unscaledDeltaTime(); }
float Time::smoothDeltaTime() { return World::current().smoothDeltaTime(); }
float Time::fixedDeltaTime() { return World::current().fixedDeltaTime(); }
double Time::time() { return World::current().time(); }
double Time::unscaledTime() { return World::current().unscaledTime(); }
// Reads the same clock as unscaledTime, so the two agree within a frame.
double Time::realtimeSinceStartup() { return World::current().unscaledTime(); }
long Time::frameCount() { return World::current().frameCount(); }
float Time::timeScale() { return World::current().timeScale(); }
void Time::SetTimeScale(float s) { World::current().SetTimeScale(s); }

}  // namespace engine
