#pragma once
// What an exception caught at the edge of a piece of work tells the user. Each command of
// velunor-cli, each row of a batch and each job of the window catches whatever its work throws —
// memory running out, a library's own error — and reports it instead of ending the program.

#include <QString>
#include <exception>

namespace velunor {

// A message tail in Russian: "не хватило памяти для этой операции", "внутренняя ошибка библиотеки
// OpenCV: …", "ошибка в файле PDF: …" (qpdf), "внутренняя ошибка библиотеки: …".
QString exceptionText(const std::exception_ptr &error);

} // namespace velunor
