/*
 * Stacks blocks down the page body, counting pages as it goes and asking the target for a new page
 * only between two drawn ones.
 */
#include "report/PageWalker.h"

#include "platform/print/ReportTarget.h"

#include <algorithm>

PageWalker::PageWalker(ReportTarget& target, qint32 firstPage, qint32 lastPage, bool countOnly,
                       double bodyTop, double bodyBottom)
    : m_target(target),
      m_first(firstPage),
      // The preview page holds one page: the first of the window.
      m_drawLast(target.isPrinter() ? lastPage : firstPage),
      m_countOnly(countOnly),
      m_top(bodyTop),
      m_bottom(bodyBottom) {}

bool PageWalker::place(double height, bool breakBefore) {
    constexpr double kTolerance = 1e-6;
    const bool full = m_y + height > m_bottom + kTolerance;
    // The first block opens page 1. A page without blocks is not left, so a block taller than the
    // body is still placed. With a body from 20 to 100, heights 50 and 30 fill page 1 exactly and
    // a further 10 starts page 2.
    if (m_page == 0 || (m_blocksOnPage > 0 && (breakBefore || full))) {
        ++m_page;
        m_y = m_top;
        m_blocksOnPage = 0;
    }
    m_startsPage = m_blocksOnPage == 0;
    m_blockY = m_y;
    m_y += height;
    ++m_blocksOnPage;

    const bool draw = !m_countOnly && m_page >= m_first && m_page <= m_drawLast;
    if (draw && m_startsPage) {
        if (m_drawnAny) m_target.newPage();
        m_drawnAny = true;
    }
    return draw;
}
