#include "widgets/stepperbinding.h"

#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "widgets/dialogs.h"
#include "widgets/updown.h"

#include <QLineEdit>

namespace velunor {

void attachStepper(UpDown *arrows, QLineEdit *field, StepperKind kind, SealDocument &doc)
{
    QObject::connect(arrows, &UpDown::clicked, field, [field, kind, &doc](int direction) {
        const std::optional<StepResult> r = stepFieldValue(kind, field->text(), direction);
        if (!r) {
            showError(field->window(), notANumberMessage(field->text()));
            return;
        }
        doc.stepperValue = r->value;
        field->setText(r->text);
    });
}

} // namespace velunor
