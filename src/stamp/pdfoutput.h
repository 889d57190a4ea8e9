#pragma once
// Writing a qpdf document into a Qt device (devicepipeline.h), with the writer's progress. Any
// exception (a library's error, a full disk, a stop asked through the progress callback) is
// kept for the caller instead of crossing the file-replacing code that called this.

#include <QIODevice>
#include <exception>
#include <functional>

class QPDF;

namespace velunor {

// False when writing stopped: *failure holds the reason, or stays empty when the device refused
// the bytes (its error then says why). percent hears 0..100.
bool writeDocument(QPDF &pdf, QIODevice &device, const std::function<void(int percent)> &percent,
                   std::exception_ptr *failure);

} // namespace velunor
