#pragma once
// Stamping every PDF of a folder into another folder under the same names, files in parallel.
// One file failing (a password, damage, a signature) does not stop the others; each failure is
// reported with its reason.

#include "stamp/pdfstamp.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace velunor {

struct FolderStampRequest {
    QString inputFolder;
    QString outputFolder; // made when missing; never the input folder
    QString password;
    bool allowSigned = false;
    std::vector<StampMark> marks; // a varied mark gets its own seed per file (seedForFile)
    FlattenOptions flatten;
    int threads = 0; // 0: one per core
    // Called from the calling thread: files done so far and their number.
    std::function<void(int done, int total)> progress;
};

struct FolderStampResult {
    QString error; // the folders themselves are unusable; nothing was done
    int files = 0; // PDF files found
    int written = 0;
    QStringList failures; // one line per file not stamped
    QStringList warnings;
};

// The PDF files of a folder (by name ending, any case), sorted by name.
QStringList pdfFilesIn(const QString &folder);

FolderStampResult stampFolder(const FolderStampRequest &request);

} // namespace velunor
