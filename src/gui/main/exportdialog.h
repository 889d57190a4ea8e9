#pragma once
// "Файл › Экспорт…": the seal as PDF, SVG, PNG with transparency or an engraving raster, with a
// preview of the result. The choices are remembered between runs. The file itself is made
// after the dialog closes, in the background (a large engraving takes a while).

#include "output/sealexport.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace velunor {

class ExportExtras;
struct SealDocument;

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // raster is the seal raster (null before "Создать").
    ExportDialog(const SealDocument &doc, const QImage &raster, QWidget *parent = nullptr);

    ExportOptions options() const;
    QString fileName() const;
    void setFileName(const QString &name);

    // "Сохранить": true when the name and choices can make a file and the user agreed to replace
    // an existing one; the choices are remembered then.
    bool confirm();

private:
    void formatChanged();
    void updatePreview();
    void browse();
    void remember() const;

    const SealDocument &m_doc;
    QImage m_raster;
    QComboBox *m_format;
    QComboBox *m_source;
    QSpinBox *m_pixels;
    QComboBox *m_dpi;
    QCheckBox *m_mirror;
    QCheckBox *m_negative;
    QDoubleSpinBox *m_margin;
    QLabel *m_preview;
    QLineEdit *m_file;
    ExportExtras *m_extras;
};

class BackgroundJob;

// Called with the file's name once an export has written it.
using ExportWritten = std::function<void(const QString &fileName)>;

// Shows the dialog for the design and raster, then exports on the job from copies of both. True
// when an export was started.
bool showExportDialog(QWidget *parent, const SealDocument &doc, const QImage &raster, BackgroundJob &job,
                      ExportWritten written = {});

// The export itself, as the dialog starts it.
bool startExport(BackgroundJob &job, QWidget *parent, const SealDocument &doc, const QImage &raster,
                 const ExportOptions &options, const QString &fileName, ExportWritten written = {});

} // namespace velunor
