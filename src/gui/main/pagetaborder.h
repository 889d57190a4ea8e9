#pragma once
// The order Tab walks the controls of each page: reading order, top to bottom, and left to
// right where controls share a row or a group stands beside another. Controls that are only
// shown for some designs (the picture frame, polygon corners) have their place in it too.

class QTabWidget;

namespace velunor {

// Puts the controls of the five pages of notebook into that order.
void setPageTabOrder(QTabWidget *notebook);

} // namespace velunor
