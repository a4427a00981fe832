#pragma once
// The pages of a report as it drew them: every text and line of each page, in
// drawing order, so that any page can be painted again later without the report.
#include <variant>
#include <vector>

#include "platform/print/ReportTarget.h"

class ItemPainter;

class RecordedPages {
public:
    using Item = std::variant<ReportTarget::TextItem, ReportTarget::LineItem, ReportTarget::FillItem>;
    using Page = std::vector<Item>;

    void clear() { m_pages.clear(); }
    // The orientation the pages were drawn in.
    void setLandscape(bool landscape) { m_landscape = landscape; }
    bool landscape() const { return m_landscape; }
    // Starts a new, empty page; the items added next go on it.
    void startPage() { m_pages.emplace_back(); }
    void add(Item item);
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // The items of page number (from 1); empty for a page that was not drawn.
    const Page& page(int number) const;
    // Paints page number (from 1); a page that was not drawn paints nothing.
    void paintPage(int number, ItemPainter& painter) const;
    // Draws pages first..last (from 1) on a target, in the orientation they were drawn
    // in, one page after another, as the report drew them; the job is left to end.
    void drawPages(int first, int last, ReportTarget& target) const;

private:
    std::vector<Page> m_pages;
    bool m_landscape = false;
};
