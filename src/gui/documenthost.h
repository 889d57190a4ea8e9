#pragma once
// What a page or panel of the main window needs from the window: the one seal design, the
// change report that schedules a preview redraw, and the status bar text.

#include <QString>

namespace velunor {

struct SealDocument;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual SealDocument &document() = 0;
    // Report a change that affects the picture (schedules the live preview).
    virtual void showr() = 0;
    virtual void setStatusText(const QString &text) = 0;
};

} // namespace velunor
