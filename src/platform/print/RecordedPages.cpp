/*
 * Keeps drawn items as a list per page and gives them back in drawing order, either to an
 * ItemPainter or as a new job on another target.
 */
#include "platform/print/RecordedPages.h"

#include "platform/print/ItemPainter.h"

void RecordedPages::add(Item item) {
    if (m_pages.empty()) startPage();
    m_pages.back().push_back(std::move(item));
}

const RecordedPages::Page& RecordedPages::page(int number) const {
    // Static, so the reference returned for a number outside 1..pageCount() stays valid.
    static const Page kNone;
    return number >= 1 && number <= pageCount() ? m_pages[number - 1] : kNone;
}

void RecordedPages::paintPage(int number, ItemPainter& painter) const {
    for (const Item& item : page(number)) {
        if (const auto* text = std::get_if<ReportTarget::TextItem>(&item))
            painter.drawText(*text);
        else if (const auto* line = std::get_if<ReportTarget::LineItem>(&item))
            painter.drawLine(*line);
        else
            painter.drawFill(std::get<ReportTarget::FillItem>(item));
    }
}

void RecordedPages::drawPages(int first, int last, ReportTarget& target) const {
    target.setLandscape(m_landscape);
    for (int number = first; number <= last; ++number) {
        // The first page needs no newPage: pages 2..4 ask for two, and the caller still has to
        // call endDoc.
        if (number > first) target.newPage();
        for (const Item& item : page(number)) std::visit([&target](const auto& drawn) { target.redraw(drawn); }, item);
    }
}
