#pragma once
// fps sim: plays a mission start headless and reports what the scene decided.
#include "app/Cli.h"

namespace fps::app {

CommandSetup SimCommand();

}  // namespace fps::app
