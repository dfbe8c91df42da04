#include "app/Commands.h"

#include "app/MapCommand.h"
#include "app/MenuCommand.h"
#include "app/SaveCommand.h"
#include "app/SimCommand.h"

namespace fps::app {

std::vector<CommandSetup> AllCommands() {
    return {
        // Each subcommand adds its setup here.
        SetupSaveCommand,
        SimCommand(),
        MenuCommand(),
        MapCommand(),
    };
}

}  // namespace fps::app
