// Lists the render subcommand (rendercommand.cpp) in the tool's command table.
#include "cli/command.h"
#include "cli/rendercommand.h"

namespace velunor::cli {

const Command &renderCommand()
{
    static const Command command{"render", "Render a seal design to a picture (.png, .bmp or .jpg).", runRender};
    return command;
}

} // namespace velunor::cli
