/*
 * Connects an UpDown's clicks to stepFieldValue on the field's text, storing the stepped value and
 * text or reporting a non-number.
 */
#include "text/gui/fieldstepper.h"

#include "app/dialogs.h"
#include "app/updown.h"
#include "document/numbertext.h"
#include "document/sealdocument.h"

#include <QLineEdit>

namespace velunor {

void connectStepper(UpDown *arrows, QLineEdit *field, StepperKind kind, SealDocument &doc)
{
    // doc is captured by reference, so it must outlive field, which is the connection's context.
    QObject::connect(arrows, &UpDown::clicked, field, [field, kind, &doc](int direction) {
        const std::optional<StepResult> r = stepFieldValue(kind, field->text(), direction);
        if (!r) {
            showError(field->window(), notANumberMessage(field->text()));
            return;
        }
        // Stored before setText, so handlers fired by the text change already see the new value.
        doc.stepperValue = r->value;
        field->setText(r->text);
    });
}

} // namespace velunor
