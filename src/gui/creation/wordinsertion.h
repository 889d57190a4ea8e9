#pragma once
// "Вставить в Word" (tool bar "W" and the button on the raster page): the seal raster goes into a
// new word-processor document at the sheet placement, which the desktop then opens.

#include <QString>

class QWidget;

namespace velunor {

class RasterAccess;
struct SealDocument;

// The user's temporary folder: the document must outlive this run's working folder, which is
// removed at exit while the word processor may still have the document open.
QString wordDocumentFolder();

// Requires a created raster ("Создайте печать!"). Builds the document on the page's background
// job, writes it into folder and opens it with openWithShell. Returns the document's path when it
// was written before the call returned (a quick job finishes at once), else empty; a failure is
// shown as an error.
QString SpeedButton42Click(RasterAccess &page, const SealDocument &doc, const QString &folder = wordDocumentFolder());

} // namespace velunor
