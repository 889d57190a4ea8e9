#include "gui/centre/fitsizebutton.h"

#include "check/checkrules.h"
#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "fit/provenfit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QToolButton>

namespace velunor {

QToolButton *makeFitSizeButton(SealDocument &doc, QWidget *parent, StatusReport status)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("FitSizeButton"));
    button->setText(QStringLiteral("Вписать"));
    button->setToolTip(QStringLiteral("Наибольший размер (и при нужде ширина и расстояния), при котором текст центра "
                                      "проходит проверку по выбранным нормам"));
    QObject::connect(button, &QToolButton::clicked, button, [&doc, button, status] {
        const CheckRules rules = chosenRules(*checkSettings());
        SealDocument fitted = doc;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const FitReport report = fitCentreToRules(fitted, rules);
        QApplication::restoreOverrideCursor();
        // Typed into the fields, the values go the way of any typed value.
        auto type = [button](const char *name, const QString &text) {
            if (auto *field = button->window()->findChild<QLineEdit *>(QString::fromLatin1(name)))
                field->setText(text);
        };
        if (fitted.centreCharWidthPercent != doc.centreCharWidthPercent)
            type("LabeledEdit9", QString::number(fitted.centreCharWidthPercent));
        if (fitted.centreCharSpacingMm != doc.centreCharSpacingMm)
            type("LabeledEdit16", formatNumber(fitted.centreCharSpacingMm));
        if (fitted.centreLineSpacingMm != doc.centreLineSpacingMm)
            type("LabeledEdit17", formatNumber(fitted.centreLineSpacingMm));
        if (fitted.centreMmPerPoint != doc.centreMmPerPoint)
            type("Edit15", formatNumber(fitted.centreMmPerPoint));
        status(QStringLiteral("«%1»: %2").arg(rules.title, fitSummary(report, true)));
    });
    return button;
}

} // namespace velunor
