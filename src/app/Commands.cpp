#include "app/Commands.h"

namespace fps::app {

std::vector<CommandSetup> AllCommands() {
    return {
        // Each subcommand adds its setup here.
    };
}

}  // namespace fps::app
