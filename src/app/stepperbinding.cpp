#include "app/stepperbinding.h"

#include "app/dialogs.h"
#include "app/documenthost.h"
#include "app/updown.h"
#include "document/numbertext.h"
#include "document/sealdocument.h"

#include <QLineEdit>

namespace velunor {

void attachStepper(UpDown *arrows, QLineEdit *field, StepperKind kind, DocumentHost &host)
{
    QObject::connect(arrows, &UpDown::clicked, field, [field, kind, &host](int direction) {
        const std::optional<StepResult> r = stepFieldValue(kind, field->text(), direction);
        if (!r) {
            showError(field->window(), notANumberMessage(field->text()));
            return;
        }
        host.document().stepperValue = r->value;
        field->setText(r->text);
    });
}

} // namespace velunor
