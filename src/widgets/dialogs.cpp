#include "widgets/dialogs.h"

#include "document/colourref.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace velunor {

namespace {
MessageHandler &messageHandler()
{
    static MessageHandler handler;
    return handler;
}

ColourChooser &colourChooser()
{
    static ColourChooser chooser;
    return chooser;
}

ShellOpener &shellOpener()
{
    static ShellOpener opener;
    return opener;
}

FileChooser &fileChooser()
{
    static FileChooser chooser;
    return chooser;
}

void show(QWidget *parent, MessageKind kind, const QString &text)
{
    if (messageHandler()) {
        messageHandler()(kind, text);
        return;
    }
    const QString title = QApplication::applicationDisplayName();
    if (kind == MessageKind::Error)
        QMessageBox::critical(parent, title, text);
    else
        QMessageBox::information(parent, title, text);
}
} // namespace

void showError(QWidget *parent, const QString &text)
{
    show(parent, MessageKind::Error, text);
}

void showMessage(QWidget *parent, const QString &text)
{
    show(parent, MessageKind::Information, text);
}

std::optional<uint32_t> chooseColour(QWidget *parent, uint32_t initial)
{
    if (colourChooser())
        return colourChooser()(initial);
    const QColor c = QColorDialog::getColor(toQColor(initial), parent);
    if (!c.isValid())
        return std::nullopt;
    return fromQColor(c);
}

QString chooseFile(QWidget *parent, FileDialogKind kind, const QString &filter, const QString &folder)
{
    if (fileChooser())
        return fileChooser()(kind, filter);
    if (kind == FileDialogKind::Save)
        return QFileDialog::getSaveFileName(parent, QString(), folder, filter);
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

bool openWithShell(const QUrl &url)
{
    if (shellOpener())
        return shellOpener()(url);
    return QDesktopServices::openUrl(url);
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    return std::exchange(messageHandler(), std::move(handler));
}

ColourChooser setColourChooser(ColourChooser chooser)
{
    return std::exchange(colourChooser(), std::move(chooser));
}

} // namespace velunor

namespace velunor {
ShellOpener setShellOpener(ShellOpener opener)
{
    return std::exchange(shellOpener(), std::move(opener));
}
} // namespace velunor

namespace velunor {
FileChooser setFileChooser(FileChooser chooser)
{
    return std::exchange(fileChooser(), std::move(chooser));
}
} // namespace velunor

namespace velunor {
namespace {
SaveFileChooser &saveFileChooser()
{
    static SaveFileChooser chooser;
    return chooser;
}
} // namespace

QString chooseSaveFile(QWidget *parent, const QString &filters, QString *selectedFilter)
{
    selectedFilter->clear();
    if (saveFileChooser())
        return saveFileChooser()(filters, selectedFilter);
    if (fileChooser())
        return fileChooser()(FileDialogKind::Save, filters);
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filters, selectedFilter);
}

SaveFileChooser setSaveFileChooser(SaveFileChooser chooser)
{
    return std::exchange(saveFileChooser(), std::move(chooser));
}
} // namespace velunor
