/*
 * Packs the world's active camera into a fixed array of floats, laying down defaults first so that
 * a world with no camera still yields a valid rotation and lens.
 */
#include "web/core/CameraView.h"

#include "engine/Transform.h"
#include "engine/World.h"

namespace web {

const float* CameraView::Fill(engine::World& w) {
    parts_.Refresh(w);
    const ActiveCamera camera = FindActiveCamera(parts_);
    out_.fill(0);
    out_[6] = 1;  // an identity rotation when there is no camera
    out_[7] = settings_.fieldOfView;
    out_[8] = settings_.nearPlane;
    out_[9] = settings_.farPlane;
    if (!camera.transform) return out_.data();
    const engine::Transform::Pose pose = camera.transform->worldPose();
    out_[0] = pose.position.x;
    out_[1] = pose.position.y;
    out_[2] = pose.position.z;
    out_[3] = pose.rotation.x;
    out_[4] = pose.rotation.y;
    out_[5] = pose.rotation.z;
    out_[6] = pose.rotation.w;
    // The zoom share blends the two angles: between 60 and 20 degrees, a zoom of 0.5 gives 40. The
    // early return above leaves the plain angle and flags of 0.
    out_[7] = engine::Lerp(settings_.fieldOfView, settings_.zoomedFieldOfView, camera.zoom);
    int flags = kCameraExists;
    if (camera.mode == CameraMode::Intro) flags |= kCameraIntro;
    if (camera.mode == CameraMode::Death) flags |= kCameraDeath;
    if (camera.zoom > 0) flags |= kCameraZoomed;
    out_[10] = float(flags);
    return out_.data();
}

}  // namespace web
