#pragma once
// "Проверка макета": the rule set with its numbers, the "Проверить" button, the list of findings
// and an enlarged view of the seal. Choosing a finding (a click, the arrow keys or a double-click)
// shows its place, marked; another rule set checks again. The check runs in the background on a
// copy of the design, with its progress and "Стоп" in the window; a new request while one runs
// replaces it.

#include "check/designcheck.h"
#include "document/sealdocument.h"
#include "widgets/backgroundjob.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

namespace velunor {

class CheckWindow : public QDialog {
    Q_OBJECT
public:
    CheckWindow(SealDocument &document, QWidget *parent = nullptr);

    // Checks the design as it is now and lists the findings once done.
    void runCheck();
    BackgroundJob &job() { return m_job; }
    // Shows finding `index` of the list on the enlarged view.
    void showFinding(int index);
    // The design may have changed: findings of an earlier state are said to be outdated.
    void designChanged();

    const CheckResult &result() const { return m_result; }
    QListWidget *findingList() const { return m_list; }
    QLabel *view() const { return m_view; }

private:
    CheckRules currentRules() const;
    QString checkedSummary() const;
    void rulesChosen();
    void customChanged();
    void showResult(const SealDocument &checked, CheckResult result);

    SealDocument &m_document;
    CheckResult m_result;
    QComboBox *m_rules;
    QDoubleSpinBox *m_stroke;
    QDoubleSpinBox *m_gap;
    QDoubleSpinBox *m_letter;
    QPushButton *m_check;
    QLabel *m_summary;
    QListWidget *m_list;
    QLabel *m_view;
    QTimer *m_recheck = nullptr;
    bool m_checked = false;       // a check has run: a change of the rules runs it again
    SealDocument m_checkedDesign; // the design as the findings were made
    BackgroundJob m_job;
    bool m_again = false; // a check asked for while one ran: it follows
};

} // namespace velunor
