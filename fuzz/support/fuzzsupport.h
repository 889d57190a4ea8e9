#pragma once
// What the fuzz targets share: a headless Qt application with the seal fonts, started once,
// and a report that stops the run when a round trip does not give back what went in.

#include <QByteArray>
#include <QString>

namespace velunor::fuzz {

// Starts the application on the offscreen platform (idempotent).
void startApplication();

// Prints the message and aborts, which libFuzzer records as a crash with its input.
[[noreturn]] void mismatch(const char *what, const QString &detail = QString());

} // namespace velunor::fuzz
