#include "gui/centre/fitsizebutton.h"

#include "check/checkrules.h"
#include "document/numbertext.h"
#include "fit/textfit.h"

#include <QLineEdit>
#include <QSettings>
#include <QToolButton>

namespace velunor {

QToolButton *makeFitSizeButton(SealDocument &doc, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("FitSizeButton"));
    button->setText(QStringLiteral("Вписать"));
    button->setToolTip(QStringLiteral("Наибольший размер, при котором строки помещаются внутри колец"));
    QObject::connect(button, &QToolButton::clicked, button, [&doc, button] {
        // The centre keeps the white gap of the chosen rule set from the rings.
        const double margin = chosenRules(*checkSettings()).gapMm;
        const CentreFit fit = fitCentreText(doc, margin);
        if (auto *field = button->window()->findChild<QLineEdit *>(QStringLiteral("Edit15")))
            field->setText(formatNumber(fit.mmPerPoint));
    });
    return button;
}

} // namespace velunor
