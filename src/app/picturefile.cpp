#include "app/picturefile.h"

#include "app/dialogs.h"
#include "render/recolour.h"

namespace velunor {

std::optional<QImage> openInkMask(QWidget *parent, uint8_t threshold)
{
    const QString path = chooseFile(parent, FileDialogKind::Open, QStringLiteral("Bitmaps not packed (*.bmp)"));
    if (path.isEmpty())
        return std::nullopt;
    QString error;
    std::optional<QImage> mask = loadInkMask(path, threshold, &error);
    if (!mask)
        showError(parent, error);
    return mask;
}

} // namespace velunor
