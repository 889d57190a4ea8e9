#pragma once
// The program's modal dialogs and the desktop's "open" behind replaceable functions: error and
// information messages, the colour dialog, opening a document or link. Tests install their own handlers so that nothing
// waits for a click.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QUrl;
class QWidget;

namespace velunor {

enum class MessageKind { Error, Information };

using MessageHandler = std::function<void(MessageKind kind, const QString &text)>;
using ColourChooser = std::function<std::optional<uint32_t>(uint32_t initial)>;
// True when the desktop took the URL.
using ShellOpener = std::function<bool(const QUrl &url)>;
enum class FileDialogKind { Open, Save };
// Returns the chosen path, empty when the user cancels.
using FileChooser = std::function<QString(FileDialogKind kind, const QString &filter)>;
// A save dialog with several filters ("A (*.a);;B (*.b)"): the chosen path, and the chosen filter
// in *selectedFilter.
using SaveFileChooser = std::function<QString(const QString &filters, QString *selectedFilter)>;

// A failed conversion or file operation, shown in a message box with the error text.
void showError(QWidget *parent, const QString &text);
// One of the program's own short messages ("Установите форму!").
void showMessage(QWidget *parent, const QString &text);
// The colour dialog; empty when the user cancels. Colours are 0x00BBGGRR.
std::optional<uint32_t> chooseColour(QWidget *parent, uint32_t initial);
// The open or save dialog with a filter such as "Name (*.ext)"; the save dialog asks before
// replacing a file; it opens in folder (the working folder when empty). Empty when cancelled.
QString chooseFile(QWidget *parent, FileDialogKind kind, const QString &filter, const QString &folder = QString());
// The save dialog with several filters; the chosen one goes to *selectedFilter (empty when only
// the path is known, as with a replaced FileChooser). Empty when cancelled.
QString chooseSaveFile(QWidget *parent, const QString &filters, QString *selectedFilter);
// Opens a document, a web page or a mail composer with the desktop's handler; false when the
// desktop has no program for it (the caller says so).
[[nodiscard]] bool openWithShell(const QUrl &url);

// Replace the handlers; an empty function restores the real dialog. Returns the previous one.
MessageHandler setMessageHandler(MessageHandler handler);
ColourChooser setColourChooser(ColourChooser chooser);
ShellOpener setShellOpener(ShellOpener opener);
FileChooser setFileChooser(FileChooser chooser);
SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

} // namespace velunor
