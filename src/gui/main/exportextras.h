#pragma once
// The export dialog's choices for the impression PNG and the rubber relief map, as rows of a
// form that the dialog adds to its own; enabled for the format they belong to.

#include "output/sealexport.h"

#include <QObject>

class QCheckBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class QWidget;

namespace velunor {

class ExportExtras : public QObject {
    Q_OBJECT
public:
    // Adds its rows to form; the controls belong to parent. The last choices are restored.
    ExportExtras(QFormLayout *form, QWidget *parent);

    void setFormat(ExportFormat format);
    void apply(ExportOptions &options) const;
    void remember() const;

signals:
    void changed();

private:
    QCheckBox *m_impression;
    QSpinBox *m_opacity;
    QLabel *m_opacityLabel;
    QDoubleSpinBox *m_shoulder;
    QDoubleSpinBox *m_depth;
    QCheckBox *m_surfaceBlack;
    QSpinBox *m_greyLow;
    QSpinBox *m_greyHigh;
};

} // namespace velunor
