/*
 * Runs qpdf's writer over a Qt device through DevicePipeline and turns every exception into a
 * false return, keeping each one except the device's own refusal in *failure.
 */
#include "stamp/pdfoutput.h"

#include "stamp/devicepipeline.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace velunor {

bool writeDocument(QPDF &pdf, QIODevice &device, const std::function<void(int percent)> &percent,
                   std::exception_ptr *failure)
{
    try {
        DevicePipeline pipe(device);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&pipe);
        if (percent)
            writer.registerProgressReporter(std::make_shared<QPDFWriter::FunctionProgressReporter>(percent));
        writer.write();
        return true;
    } catch (const DeviceWriteFailed &) {
        // The system's reason is the device's to tell.
        return false;
    } catch (...) {
        *failure = std::current_exception();
        return false;
    }
}

} // namespace velunor
