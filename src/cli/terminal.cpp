#include "cli/terminal.h"

#include <unistd.h>

namespace velunor::cli {

bool stderrIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

} // namespace velunor::cli
