#include "gui/shape/subpicturegroup.h"

#include "document/sealdocument.h"
#include "widgets/fieldtext.h"
#include "widgets/imageview.h"
#include "widgets/numberfield.h"
#include "widgets/picturedialogs.h"
#include "widgets/stepperbinding.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace velunor {

namespace {
constexpr int UseBox = 18;

void showPercent(QLabel *label, int value)
{
    label->setText(QStringLiteral("%1 %").arg(value));
}

QSlider *sizeBar(const char *name, QWidget *parent)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(1, 200);
    bar->setFixedWidth(130);
    return bar;
}

// The size a bar stands for, in percent of the seal square.
QLabel *percentLabel(QSlider *bar, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(bar->objectName() + QStringLiteral("Value"));
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("200 %")));
    QObject::connect(bar, &QSlider::valueChanged, label, [label](int v) { showPercent(label, v); });
    return label;
}

QLineEdit *offsetField(const char *name, QWidget *parent)
{
    auto *f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    f->setFixedWidth(56);
    return f;
}
} // namespace

SubPictureGroup::SubPictureGroup(SealDocument &doc, QWidget *parent)
    : QGroupBox(QStringLiteral("Подрисунок"), parent), m_doc(doc)
{
    setObjectName(QStringLiteral("SubPictureGroup"));
    m_use = new QCheckBox(QStringLiteral("Использовать подрисунок"), this);
    m_use->setObjectName(QStringLiteral("CheckBox18"));
    m_picture = new ImageView(QStringLiteral("Image6"), QSize(90, 90), true, this);
    m_open = new QPushButton(QStringLiteral("Открыть"), this);
    m_open->setObjectName(QStringLiteral("Button1"));
    m_width = sizeBar("TrackBar5", this);
    m_height = sizeBar("TrackBar6", this);
    m_offsetX = offsetField("Edit19", this);
    m_offsetY = offsetField("Edit20", this);
    auto *xArrows = new UpDown(QStringLiteral("UpDown42"), this);
    auto *yArrows = new UpDown(QStringLiteral("UpDown43"), this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setVerticalSpacing(2);
    grid->addWidget(m_use, 0, 0, 1, 5);
    grid->addWidget(m_picture, 1, 0, 5, 1, Qt::AlignTop);
    grid->addWidget(m_open, 6, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Размер:"), this), 1, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("X:"), this), 2, 1);
    grid->addWidget(m_width, 2, 2, 1, 3);
    m_widthValue = percentLabel(m_width, this);
    grid->addWidget(m_widthValue, 2, 5);
    grid->addWidget(new QLabel(QStringLiteral("Y:"), this), 3, 1);
    grid->addWidget(m_height, 3, 2, 1, 3);
    m_heightValue = percentLabel(m_height, this);
    grid->addWidget(m_heightValue, 3, 5);
    grid->addWidget(new QLabel(QStringLiteral("Смещение:"), this), 4, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("По X:"), this), 5, 1, 1, 2);
    grid->addWidget(m_offsetX, 5, 3);
    grid->addWidget(xArrows, 5, 4);
    grid->addWidget(new QLabel(QStringLiteral("По Y:"), this), 6, 1, 1, 2);
    grid->addWidget(m_offsetY, 6, 3);
    grid->addWidget(yArrows, 6, 4);
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(7, 1);

    showDocument();

    ControlState &c = doc.controls;
    connect(m_use, &QCheckBox::toggled, this, [this, &c](bool on) {
        c.checkBox[UseBox] = on;
        emit changed();
    });
    for (auto [bar, n] : {std::pair{m_width, 5}, std::pair{m_height, 6}}) {
        connect(bar, &QSlider::valueChanged, this, [this, &c, n](int v) {
            c.trackBar[size_t(n)] = v;
            emit changed();
        });
    }
    auto offset = [this, &c](QLineEdit *field, int n, double &value) {
        connect(field, &QLineEdit::textChanged, this, [this, &c, field, n, &value](const QString &t) {
            c.edit(n) = t;
            if (const std::optional<double> v = readNumber(field)) {
                value = *v;
                emit changed();
            }
        });
    };
    offset(m_offsetX, 19, doc.subPictureOffsetXMm);
    offset(m_offsetY, 20, doc.subPictureOffsetYMm);
    attachStepper(xArrows, m_offsetX, StepperKind::Incr, doc);
    attachStepper(yArrows, m_offsetY, StepperKind::Incr, doc);
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (!openSubPicture(window(), m_doc))
            return;
        m_picture->setImage(m_doc.subPicture);
        emit changed();
    });
}

void SubPictureGroup::showDocument()
{
    const ControlState &c = m_doc.controls;
    const QSignalBlocker b1(m_use), b2(m_width), b3(m_height), b4(m_offsetX), b5(m_offsetY);
    m_use->setChecked(c.checkBox[UseBox]);
    m_width->setValue(c.trackBar[5]);
    m_height->setValue(c.trackBar[6]);
    showPercent(m_widthValue, m_width->value());
    showPercent(m_heightValue, m_height->value());
    m_offsetX->setText(NumberField::shownText(m_offsetX, c.edit(19)));
    m_offsetY->setText(NumberField::shownText(m_offsetY, c.edit(20)));
    m_picture->setImage(m_doc.subPicture);
}

} // namespace velunor
