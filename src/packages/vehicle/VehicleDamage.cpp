/*
 * Subtracts damage from health, latching destruction before the hook runs.
 */
#include "packages/vehicle/VehicleDamage.h"

namespace vehicle {

void VehicleDamage::ApplyDamage(float amount) {
    // Negated so that NaN is ignored too.
    if (destroyed_ || !(amount > 0)) return;
    health -= amount;
    if (health > 0) return;
    health = 0;
    destroyed_ = true;
    hooks.destroyed();
}

}  // namespace vehicle
