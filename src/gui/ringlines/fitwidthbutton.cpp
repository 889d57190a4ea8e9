#include "gui/ringlines/fitwidthbutton.h"

#include "check/checkrules.h"
#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "fit/provenfit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QToolButton>

namespace velunor {

QToolButton *makeFitWidthButton(SealDocument &doc, QLineEdit *widthField, QWidget *parent, StatusReport status)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("FitWidthButton"));
    button->setText(QStringLiteral("Вписать"));
    button->setToolTip(QStringLiteral("Наибольшая ширина символов, при которой тексты строки проходят проверку по "
                                      "выбранным нормам"));
    QObject::connect(button, &QToolButton::clicked, button, [&doc, widthField, status] {
        // The fit is worked out on a copy and its width typed into the field, as the user would,
        // so it goes the way of any typed width (undo, redraw).
        const CheckRules rules = chosenRules(*checkSettings());
        SealDocument fitted = doc;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const FitReport report = fitRingLineToRules(fitted, doc.currentRingLine, rules);
        QApplication::restoreOverrideCursor();
        const int ring = doc.currentRingLine;
        widthField->setText(QString::number(fitted.ringLine(ring).charWidthPercent));
        if (fitted.ringCharSpacingMm != doc.ringCharSpacingMm) {
            if (auto *spacing = widthField->window()->findChild<QLineEdit *>(QStringLiteral("Edit10")))
                spacing->setText(formatNumber(fitted.ringCharSpacingMm));
        }
        // Smaller letters go into the editors' own texts, as a change of size typed there would.
        if (report.ringLetterScale != 1) {
            scaleLineLetters(doc.topText, ring - 1, report.ringLetterScale);
            scaleLineLetters(doc.bottomText, ring - 1, report.ringLetterScale);
        }
        status(QStringLiteral("«%1»: %2").arg(rules.title, fitSummary(report, true)));
    });
    return button;
}

} // namespace velunor
