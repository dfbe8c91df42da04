#pragma once
// Every subcommand of fps, in the order --help lists them.
#include <vector>

#include "app/Cli.h"

namespace fps::app {

std::vector<CommandSetup> AllCommands();

}  // namespace fps::app
