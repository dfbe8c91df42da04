#include "packages/ai/AIAttack.h"

// The attack values are plain data the soldier reads at each shot; this file
// keeps the component beside its header as every component is.
