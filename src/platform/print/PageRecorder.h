#pragma once
// A target that behaves as the printer and keeps every page a report draws, so that
// the pages can be shown or painted later, any page at the same cost.
#include "platform/print/RecordedPages.h"
#include "platform/print/ReportTarget.h"

class PageRecorder final : public ReportTarget {
public:
    PageRecorder() = default;

    bool isPrinter() const override { return true; }
    // The pages of the last job that ended; nothing after an abandoned job.
    const RecordedPages& pages() const { return m_pages; }

protected:
    bool startJob() override;
    bool startPage() override;
    void drawText(const TextItem& item) override { m_pages.add(item); }
    void drawLine(const LineItem& item) override { m_pages.add(item); }
    void drawFill(const FillItem& item) override { m_pages.add(item); }
    bool finishJob() override { return true; }
    void cancelJob() override { m_pages.clear(); }

private:
    RecordedPages m_pages;
};
