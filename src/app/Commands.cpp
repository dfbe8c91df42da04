#include "app/Commands.h"

#include "app/SaveCommand.h"

namespace fps::app {

std::vector<CommandSetup> AllCommands() {
    return {
        // Each subcommand adds its setup here.
        SetupSaveCommand,
    };
}

}  // namespace fps::app
