#pragma once
// Decides a report's page breaks, the same way whether the report is counting its
// pages, drawing them on the printer or drawing one page of the preview: the report
// walks all its blocks (rows, groups) through place() and draws a block only when
// place() says so. The page count is then the number of the last page.
#include <QtGlobal>


class ReportTarget;

class PageWalker {
public:
    // The window first..last of pages to draw; the body of each page runs from
    // bodyTop to bodyBottom (millimetres). countOnly: draw nothing (the counting pass).
    PageWalker(ReportTarget& target, qint32 firstPage, qint32 lastPage, bool countOnly,
               double bodyTop, double bodyBottom);

    // Places the next block of the given height: on the current page when it fits,
    // else at the top of the next page; breakBefore starts a new page for it anyway
    // (unless the page is still empty). Returns true when the block is to be drawn;
    // on the printer the new page has then been asked for.
    bool place(double height, bool breakBefore = false);

    double y() const { return m_blockY; }       // top of the block last placed
    qint32 page() const { return m_page; }      // its page
    bool startsPage() const { return m_startsPage; }  // first block of its page: draw the header
    qint32 pageCount() const { return m_page; }  // pages so far; the total after the walk
    // True once the walk is beyond the window, so nothing more will be drawn.
    bool pastWindow() const { return m_page > m_drawLast; }

private:
    ReportTarget& m_target;
    qint32 m_first;
    qint32 m_drawLast;
    bool m_countOnly;
    double m_top;
    double m_bottom;
    qint32 m_page = 0;
    double m_y = 0;
    double m_blockY = 0;
    int m_blocksOnPage = 0;
    bool m_startsPage = false;
    bool m_drawnAny = false;
};
