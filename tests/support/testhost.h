#pragma once
// A stand-in for the main window: owns a design, counts change reports, keeps the status text.

#include "document/sealdocument.h"
#include "gui/documenthost.h"

namespace velunor::test {

class TestHost : public DocumentHost {
public:
    SealDocument &document() override { return doc; }
    void showr() override { ++changeReports; }
    void setStatusText(const QString &text) override { status = text; }

    SealDocument doc;
    int changeReports = 0;
    QString status;
};

} // namespace velunor::test
