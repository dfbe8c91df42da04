#pragma once
// What the module's C functions read of the world and do to it for the page:
// the frame view, the camera, the UI snapshot and its presses, the
// environment, the sounds and the small state. The one place that calls the
// frame view's and the UI snapshot's code, so switching their source is one edit.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace web {

void ReadFrameView(engine::World& w, std::vector<float>& records);
void ReadCamera(engine::World& w, float out[16]);
std::string ReadUi(engine::World& w, int cssWidth, int cssHeight);
// `sceneSerial` changes whenever a new scene activates.
std::string ReadEnv(engine::World& w, int sceneSerial);
std::string TakeSounds(engine::World& w);
std::string ReadState(engine::World& w);
int PressWidget(engine::World& w, uint32_t id);
int SetWidgetValue(engine::World& w, uint32_t id, float value);
int SetWidgetText(engine::World& w, uint32_t id, const std::string& text, bool endEdit);

}  // namespace web
