#include "gui/main/checkwindow.h"

#include "check/findingmarks.h"
#include "document/exceptiontext.h"
#include "document/sealdocument.h"
#include "document/viewstate.h"
#include "widgets/jobprogress.h"
#include "widgets/numberfield.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace velunor {

namespace {

constexpr int ViewSide = 420;
// The enlarged view of a finding shows at least this much of the seal round its place, and at
// most this much when the finding spreads wider (a gap running round the seal).
constexpr double LeastShownMm = 6;
constexpr double MostShownMm = 14;
// Numbers of "Свои" typed or stepped: the check runs again once they rest.
constexpr int CustomRecheckMs = 600;

QDoubleSpinBox *numberField(const char *name, QWidget *parent)
{
    auto *box = new DecimalBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setRange(0.01, 10);
    box->setSingleStep(0.01);
    box->setSuffix(QStringLiteral(" мм"));
    return box;
}

} // namespace

CheckWindow::CheckWindow(SealDocument &document, QWidget *parent) : QDialog(parent), m_document(document)
{
    setObjectName(QStringLiteral("CheckWindow"));
    setWindowTitle(QStringLiteral("Проверка макета"));

    m_rules = new QComboBox(this);
    m_rules->setObjectName(QStringLiteral("CheckRules"));
    const std::unique_ptr<QSettings> settings = checkSettings();
    for (const CheckRules &r : allRules(*settings))
        m_rules->addItem(r.title, r.key);
    m_stroke = numberField("CheckStroke", this);
    m_gap = numberField("CheckGap", this);
    m_letter = numberField("CheckLetter", this);
    m_check = new QPushButton(QStringLiteral("Проверить"), this);
    m_check->setObjectName(QStringLiteral("CheckButton"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("CheckSummary"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("CheckFindings"));
    m_list->setWordWrap(true);
    m_view = new QLabel(this);
    m_view->setObjectName(QStringLiteral("CheckView"));
    m_view->setFixedSize(ViewSide, ViewSide);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setFrameShape(QFrame::StyledPanel);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Нормы:"), m_rules);
    form->addRow(QStringLiteral("Штрих не тоньше"), m_stroke);
    form->addRow(QStringLiteral("Просвет не уже"), m_gap);
    form->addRow(QStringLiteral("Буквы не ниже"), m_letter);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(m_check);
    left->addWidget(m_summary);
    left->addWidget(new JobProgress(m_job, this, this));
    left->addWidget(m_list, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(m_view);
    resize(960, 480);

    const int chosen = m_rules->findData(chosenRules(*settings).key);
    m_rules->setCurrentIndex(std::max(0, chosen));
    rulesChosen();
    connect(m_rules, &QComboBox::currentIndexChanged, this, &CheckWindow::rulesChosen);
    for (QDoubleSpinBox *box : {m_stroke, m_gap, m_letter})
        connect(box, &QDoubleSpinBox::valueChanged, this, &CheckWindow::customChanged);
    connect(m_check, &QPushButton::clicked, this, &CheckWindow::runCheck);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { showFinding(m_list->row(item)); });
    // Choosing a finding with a click or the arrow keys shows it, too.
    connect(m_list, &QListWidget::currentRowChanged, this, &CheckWindow::showFinding);
    m_recheck = new QTimer(this);
    m_recheck->setSingleShot(true);
    m_recheck->setInterval(CustomRecheckMs);
    connect(m_recheck, &QTimer::timeout, this, &CheckWindow::runCheck);

    connect(&m_job, &BackgroundJob::finished, this, [this] {
        if (!std::exchange(m_again, false))
            return;
        // After the finishing step of the check it replaces, if that one got to its end.
        QTimer::singleShot(0, this, &CheckWindow::runCheck);
    });
    connect(&m_job, &BackgroundJob::stopped, this, [this] {
        if (!m_again)
            m_summary->setText(QStringLiteral("Остановлено"));
    });
}

CheckRules CheckWindow::currentRules() const
{
    const std::unique_ptr<QSettings> settings = checkSettings();
    return rulesByKey(m_rules->currentData().toString(), *settings);
}

void CheckWindow::rulesChosen()
{
    const std::unique_ptr<QSettings> settings = checkSettings();
    const CheckRules r = currentRules();
    storeChosenRules(*settings, r.key);
    const bool custom = r.key == QLatin1String("custom");
    for (auto [box, value] : {std::pair{m_stroke, r.strokeMm}, {m_gap, r.gapMm}, {m_letter, r.letterMm}}) {
        const QSignalBlocker block(box);
        box->setValue(value);
        box->setEnabled(custom);
    }
    // Findings shown under the rule set left behind would mislead.
    if (m_checked)
        runCheck();
}

void CheckWindow::customChanged()
{
    const std::unique_ptr<QSettings> settings = checkSettings();
    storeCustomRules(*settings, {QString(), QString(), m_stroke->value(), m_gap->value(), m_letter->value()});
    if (m_checked) {
        m_summary->setText(QStringLiteral("Нормы изменены, проверка повторяется…"));
        m_recheck->start();
    }
}

void CheckWindow::runCheck()
{
    m_recheck->stop();
    if (m_job.running()) {
        // What it would find is already out of date.
        m_again = true;
        m_job.cancel();
        m_summary->setText(QStringLiteral("Проверка начинается заново…"));
        return;
    }
    auto design = std::make_shared<const SealDocument>(m_document);
    auto result = std::make_shared<CheckResult>();
    m_summary->setText(QStringLiteral("Идёт проверка…"));
    m_job.start(
        [design, rules = currentRules(), result](const ProgressCallback &progress) {
            const QString stage = QStringLiteral("Проверка макета: ");
            progress(stage, 0);
            try {
                *result = checkDesign(*design, rules);
            } catch (...) {
                // Memory or a library's error: said in the summary.
                *result = CheckResult();
                result->problem = exceptionText(std::current_exception());
            }
            progress(stage, 100);
        },
        [this, design, result] { showResult(*design, std::move(*result)); });
}

void CheckWindow::showResult(const SealDocument &checked, CheckResult result)
{
    m_result = std::move(result);
    m_checked = true;
    m_checkedDesign = checked;
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
    }
    // The design may have changed while the check ran.
    designChanged();
    if (!m_result.drawn) {
        m_view->clear();
        return;
    }
    for (const Finding &f : m_result.findings) {
        auto *item = new QListWidgetItem(describeFinding(f), m_list);
        item->setForeground(f.isNote() ? QColor(0, 70, 200) : QColor(170, 0, 30));
    }
    showFinding(-1);
}

QString CheckWindow::checkedSummary() const
{
    if (!m_result.drawn)
        return m_result.problem.isEmpty() ? QStringLiteral("Установите форму!")
                                          : QStringLiteral("Проверка не выполнена: %1.").arg(m_result.problem);
    const int faults = m_result.faultCount();
    return faults == 0 ? QStringLiteral("Замечаний нет.")
                       : QStringLiteral("Замечаний: %1. Щелчок по замечанию показывает его место.").arg(faults);
}

void CheckWindow::designChanged()
{
    if (!m_checked)
        return;
    // A click into an editor or a redraw of the preview changes no seal.
    m_summary->setText(sameDesign(m_document, m_checkedDesign)
                           ? checkedSummary()
                           : QStringLiteral("Макет изменён после проверки: нажмите «Проверить»."));
}

void CheckWindow::showFinding(int index)
{
    if (m_result.picture.isNull())
        return;
    const QImage marked = markFindings(m_result, index);
    QRectF area(0, 0, marked.width(), marked.height());
    if (index >= 0 && index < int(m_result.findings.size())) {
        // The finding with some seal round it, centred on its place; kept inside the picture.
        const Finding &f = m_result.findings[size_t(index)];
        const QRectF box = m_result.toPixel(f.boxMm);
        const double side = std::min(std::clamp(std::max(box.width(), box.height()) * 1.6,
                                                LeastShownMm * m_result.pxPerMm, MostShownMm * m_result.pxPerMm),
                                     double(marked.width()));
        const QPointF place = m_result.toPixel(f.placeMm);
        const double x = std::clamp(place.x() - side / 2, 0.0, marked.width() - side);
        const double y = std::clamp(place.y() - side / 2, 0.0, marked.height() - side);
        area = QRectF(x, y, side, side);
    }
    const QImage part = marked.copy(area.toAlignedRect());
    m_view->setPixmap(
        QPixmap::fromImage(part.scaled(m_view->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace velunor
