#pragma once

#include <QStringList>

namespace velunor::cli {

// velunor-cli render [DESIGN.v80] -o OUT.{png,bmp,jpg} [--size N]
int runRender(const QStringList &args);

} // namespace velunor::cli
