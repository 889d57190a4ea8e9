// Every subcommand of velunor-cli, in the order the tool's help lists them; one line each.
// Included with VELUNOR_CLI_COMMAND(function) defined; `function()` returns the Command.
VELUNOR_CLI_COMMAND(newCommand)
VELUNOR_CLI_COMMAND(dumpCommand)
VELUNOR_CLI_COMMAND(copyCommand)
VELUNOR_CLI_COMMAND(renderCommand)
VELUNOR_CLI_COMMAND(checkCommand)
VELUNOR_CLI_COMMAND(fitCommand)
VELUNOR_CLI_COMMAND(batchCommand)
VELUNOR_CLI_COMMAND(stampCommand)
