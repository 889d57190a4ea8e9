#include "document/programinfo.h"

#include "document/sealdocument.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <jpeglib.h>
#include <opencv2/core/utility.hpp>
#include <qpdf/QPDF.hh>
#include <zip.h>

namespace velunor {

QString programName()
{
    return QStringLiteral("Velunor");
}

QString programDescription()
{
    return QStringLiteral("Программа для создания печатей и штампов");
}

QString programLicence()
{
    return QStringLiteral("GNU GPL версии 3 или более поздней");
}

std::vector<LinkedLibrary> linkedLibraries()
{
    // libjpeg-turbo 2.x has no call that reports its version: the one built against.
    const int jpeg = LIBJPEG_TURBO_VERSION_NUMBER;
    return {
        {QStringLiteral("Qt"), QString::fromLatin1(qVersion())},
        {QStringLiteral("libzip"), QString::fromLatin1(zip_libzip_version())},
        {QStringLiteral("libjpeg-turbo"),
         QStringLiteral("%1.%2.%3").arg(jpeg / 1000000).arg(jpeg / 1000 % 1000).arg(jpeg % 1000)},
        {QStringLiteral("OpenCV"), QString::fromStdString(cv::getVersionString())},
        {QStringLiteral("qpdf"), QString::fromStdString(QPDF::QPDFVersion())},
    };
}

QString linkedLibrariesLine()
{
    QStringList parts;
    for (const LinkedLibrary &library : linkedLibraries())
        parts << library.name + QLatin1Char(' ') + library.version;
    return parts.join(QStringLiteral(", "));
}

} // namespace velunor
