#include "document/exceptiontext.h"

#include <new>
#include <opencv2/core.hpp>
#include <qpdf/QPDFExc.hh>

namespace velunor {

QString exceptionText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("не хватило памяти для этой операции");
    } catch (const cv::Exception &e) {
        if (e.code == cv::Error::StsNoMem)
            return QStringLiteral("не хватило памяти для этой операции");
        // what() also names the library's source file and line, which says nothing to the user.
        return QStringLiteral("внутренняя ошибка библиотеки OpenCV: %1 (%2)")
            .arg(QString::fromStdString(e.err), QString::fromStdString(e.func));
    } catch (const QPDFExc &e) {
        // The library's text without its own prefix of file name and offset.
        return QStringLiteral("ошибка в файле PDF: ") + QString::fromStdString(e.getMessageDetail());
    } catch (const std::exception &e) {
        return QStringLiteral("внутренняя ошибка библиотеки: ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("внутренняя ошибка программы");
    }
}

} // namespace velunor
