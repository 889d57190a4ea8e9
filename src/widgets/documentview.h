#pragma once
// A page or panel that shows part of the design and must be refreshed when the whole design
// is replaced (a new seal, an opened parameter file).

namespace velunor {

class DocumentView {
public:
    virtual ~DocumentView() = default;
    // Puts the controls into the state the design holds.
    virtual void showDocument() = 0;
};

} // namespace velunor
