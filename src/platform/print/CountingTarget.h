#pragma once
// The target of the counting pass: it behaves as the printer, draws nothing and
// keeps only the number of pages that received drawing.
#include "platform/print/ReportTarget.h"

class CountingTarget final : public ReportTarget {
public:
    bool isPrinter() const override { return true; }

protected:
    bool startJob() override { return true; }
    bool startPage() override { return true; }
    void drawText(const TextItem&) override {}
    void drawLine(const LineItem&) override {}
    void drawFill(const FillItem&) override {}
    bool finishJob() override { return true; }
    void cancelJob() override {}
};
