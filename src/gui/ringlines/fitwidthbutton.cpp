#include "gui/ringlines/fitwidthbutton.h"

#include "document/sealdocument.h"
#include "fit/textfit.h"

#include <QLineEdit>
#include <QToolButton>

namespace velunor {

QToolButton *makeFitWidthButton(SealDocument &doc, QLineEdit *widthField, QWidget *parent, StatusReport status)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("FitWidthButton"));
    button->setText(QStringLiteral("Вписать"));
    button->setToolTip(QStringLiteral("Наибольшая ширина символов, при которой тексты строки помещаются по кругу"));
    QObject::connect(button, &QToolButton::clicked, button, [&doc, widthField, status] {
        const RingFit fit = fitRingWidth(doc, doc.currentRingLine);
        // Typed into the field, the value goes the way of any typed width.
        widthField->setText(QString::number(fit.widthPercent));
        if (!fit.fits)
            status(QStringLiteral("Строка не помещается даже при ширине %1 %").arg(MinFitWidthPercent));
    });
    return button;
}

} // namespace velunor
