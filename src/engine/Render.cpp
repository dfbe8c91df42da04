/*
 * Keeps the sky material in the current world's app state, returned by value.
 */
#include "engine/Render.h"

#include "engine/World.h"

namespace engine {

Material RenderSettings::skybox() { return World::current().app().skybox; }
void RenderSettings::SetSkybox(const Material& m) { World::current().app().skybox = m; }

}  // namespace engine
