#include "widgets/stepperbinding.h"

#include "document/numbertext.h"
#include "document/sealdocument.h"
#include "widgets/numberfield.h"
#include "widgets/updown.h"

#include <QLineEdit>

namespace velunor {

void attachStepper(UpDown *arrows, QLineEdit *field, StepperKind kind, SealDocument &doc)
{
    NumberField::attach(field, NumberField::Kind::Real, arrows);
    QObject::connect(arrows, &UpDown::clicked, field, [field, kind, &doc](int direction) {
        // A field that does not hold a number already shows so; the click changes nothing.
        const std::optional<StepResult> r = stepFieldValue(kind, field->text(), direction);
        if (!r)
            return;
        doc.stepperValue = r->value;
        field->setText(r->text);
    });
}

} // namespace velunor
