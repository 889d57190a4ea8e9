#pragma once
// At start-up: the recovery copies that ended runs left behind are offered one by one, newest
// first, with "Восстановить несохранённый макет (время, имя)?". A copy goes only once the user
// has restored or discarded it; "Открыть папку" shows it and asks again, "Спросить позже"
// keeps it for the next start. The window holds one design, so after a restore the remaining
// copies wait for the next start.

#include <QString>

namespace velunor {

class MainWindow;

// True when a copy became the window's design.
bool offerRecovery(MainWindow &window, const QString &root);

} // namespace velunor
