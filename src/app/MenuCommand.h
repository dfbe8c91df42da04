#pragma once
// fps menu: builds the menu scene on the saved record, presses buttons by path
// and prints what the menu shows then.
#include "app/Cli.h"

namespace fps::app {

CommandSetup MenuCommand();

}  // namespace fps::app
