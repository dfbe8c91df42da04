#include "packages/ads/AdServiceDriver.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "packages/ads/AdService.h"

namespace ads {

void AdServiceDriver::Update() {
    // A driver left over from a service that was reset has nothing to drive.
    if (!AdService::Get().Tick(this, world().unscaledTime())) world().Destroy(gameObject());
}

}  // namespace ads
