#pragma once
// The one platform question of the command-line tool: is standard error a terminal (where a
// progress line that rewrites itself makes sense)?

namespace velunor::cli {

bool stderrIsTerminal();

} // namespace velunor::cli
