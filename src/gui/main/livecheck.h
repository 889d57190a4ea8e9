#pragma once
// "Проверять на ходу": the design check of the design being edited, run in the background once
// the design has rested for a moment, its faults shown as soft marks on the seal view, as a
// spelling checker underlines words while they are typed. The rule set is the one last chosen in
// "Проверка макета". A check whose design has changed by the time it ends is dropped (a newer
// one follows); a change while one runs makes one more run after it. The switch is kept in the
// settings the check keeps its rules in.

#include "check/designcheck.h"
#include "document/sealdocument.h"
#include "widgets/backgroundjob.h"

#include <QObject>
#include <QPainterPath>
#include <optional>

class QTimer;

namespace velunor {

class LiveCheck : public QObject {
    Q_OBJECT
public:
    // How long the design rests before it is checked.
    static constexpr int DefaultRestMs = 400;

    LiveCheck(const SealDocument &document, QObject *parent = nullptr);

    // The stored switch (on when never set) and storing it.
    static bool storedOn();
    static void storeOn(bool on);

    // Off takes the marks away at once; on checks the design as it is.
    void setOn(bool on);
    bool isOn() const { return m_on; }
    // Whether the marks can be seen (the seal view is shown): no check runs while they cannot.
    void setShown(bool shown);
    void setRestMs(int ms);

    // The design changed: checked again once it rests.
    void designChanged();

    BackgroundJob &job() { return m_job; }
    // The last check that was kept, and its faults' marks in millimetres of the seal.
    const CheckResult &result() const { return m_result; }
    const QPainterPath &marks() const { return m_marks; }
    // A check is waiting for the design to rest, running, or to follow the one running.
    bool pending() const;

signals:
    void marksChanged(const QPainterPath &marksMm);

private:
    void run();
    void show(CheckResult result);

    const SealDocument &m_document;
    BackgroundJob m_job;
    QTimer *m_rest;
    bool m_on = true;
    bool m_shown = true;
    bool m_again = false; // the design changed while a check ran
    CheckResult m_result;
    std::optional<SealDocument> m_checked; // the design the marks were made for
    CheckRules m_checkedRules;
    QPainterPath m_marks;
};

} // namespace velunor
