#include "render/recolour.h"

#include "document/defaultpictures.h"
#include "document/wholefile.h"
#include "output/paperwhite.h"

#include <QFileInfo>
#include <QImageReader>

namespace velunor {

QImage uncolor(const QImage &source, uint8_t threshold, uint32_t colour)
{
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    QImage mask = makeInkMask(src.width(), src.height());
    // On a two-colour picture a colour lands on the nearer of white and black.
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    const uint inkIndex = (r + g + b) > 3 * 255 / 2 ? 0 : 1;
    if (inkIndex == 0)
        return mask;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = line[x];
            if (uint(qRed(p)) <= threshold || uint(qBlue(p)) <= threshold || uint(qGreen(p)) <= threshold)
                mask.setPixel(x, y, inkIndex);
        }
    }
    return mask;
}

std::optional<QImage> loadPictureFile(const QString &path, QString *error)
{
    // A named pipe would hold the reader until something writes into it.
    if (QFileInfo::exists(path)) {
        if (const QString problem = readableFileProblem(path); !problem.isEmpty()) {
            if (error)
                *error = QStringLiteral("Не удалось открыть файл «%1»: %2").arg(QFileInfo(path).fileName(), problem);
            return std::nullopt;
        }
    }
    QImageReader reader(path);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        if (error) {
            const QString name = QFileInfo(path).fileName();
            *error = QFileInfo::exists(path)
                         ? QStringLiteral("Файл «%1» не является читаемым рисунком: %2").arg(name, reader.errorString())
                         : QStringLiteral("Файл «%1» не найден").arg(name);
        }
        return std::nullopt;
    }
    return onWhitePaper(image);
}

std::optional<QImage> loadInkMask(const QString &path, uint8_t threshold, QString *error)
{
    const std::optional<QImage> image = loadPictureFile(path, error);
    if (!image)
        return std::nullopt;
    return uncolor(*image, threshold);
}

} // namespace velunor
