#pragma once
// Everything the page reads of the world, in one object the module keeps for
// the page's life: the frame view, the camera, the environment, the sounds and
// the state, each valid until its own next call.
//
//   web::PageReader reader(web::LoadViewSettings());  // once the world has its data
//   reader.FillView(world);  reader.view(); reader.viewCount();
//   reader.Camera(world);    reader.Environment(world);
//   reader.Sounds(world);    reader.State(world);
#include <string>

#include "web/core/CameraView.h"
#include "web/core/EnvironmentView.h"
#include "web/core/FrameView.h"
#include "web/core/SoundFeed.h"
#include "web/core/StateView.h"
#include "web/core/ViewSettings.h"

namespace web {

class PageReader {
public:
    explicit PageReader(const ViewSettings& settings = {}) : view_(settings), camera_(settings), environment_(settings), sounds_(settings) {}

    int FillView(engine::World& w) { return view_.Fill(w); }
    const float* view() const { return view_.data(); }
    int viewCount() const { return view_.count(); }
    const float* Camera(engine::World& w) { return camera_.Fill(w); }
    const std::string& Environment(engine::World& w) { return environment_.Json(w); }
    const std::string& Sounds(engine::World& w) { return sounds_.Drain(w); }
    const std::string& State(engine::World& w) { return state_.Json(w); }

private:
    FrameView view_;
    CameraView camera_;
    EnvironmentView environment_;
    SoundFeed sounds_;
    StateView state_;
};

}  // namespace web
