#pragma once
// "Файл › Экспорт…": the seal as PDF, SVG, PNG with transparency or an engraving raster, with a
// preview of the result. The choices are remembered between runs.

#include "output/sealexport.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace velunor {

struct SealDocument;

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // raster is the seal raster (null before "Создать").
    ExportDialog(const SealDocument &doc, const QImage &raster, QWidget *parent = nullptr);

    ExportOptions options() const;
    QString fileName() const;
    void setFileName(const QString &name);

    // Writes the file (asking before replacing one); true when written. Used by "Сохранить".
    bool save();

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
};

// Shows the dialog for the design and raster.
void showExportDialog(QWidget *parent, const SealDocument &doc, const QImage &raster);

} // namespace velunor
