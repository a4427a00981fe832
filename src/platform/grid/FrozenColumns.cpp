/*
 * Lays a second grid view over the main one to show its leading columns, and keeps the two in
 * step. The constructor shares model and selection and links scrolling, column widths and row
 * heights. setCount picks the columns and copies widths and rows, then updateGeometry places the
 * overlay, as it does again when the main view is resized or laid out. While the count is 0,
 * syncRows and updateGeometry return at once.
 */
#include "platform/grid/FrozenColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include "platform/grid/GridView.h"

FrozenColumns::FrozenColumns(GridView* main, GridView* overlay) : QObject(main), m_main(main), m_overlay(overlay) {
    m_overlay->setModel(m_main->model());
    // Must follow setModel, which gives a view a fresh selection model of its own.
    m_overlay->setSelectionModel(m_main->selectionModel());
    m_overlay->setFocusPolicy(Qt::NoFocus);
    m_overlay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_overlay->verticalHeader()->hide();
    m_overlay->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->setVerticalScrollMode(m_main->verticalScrollMode());
    m_overlay->setFrameShape(QFrame::NoFrame);
    m_overlay->hide();

    connect(m_main->verticalScrollBar(), &QScrollBar::valueChanged, m_overlay->verticalScrollBar(),
            &QScrollBar::setValue);
    // The two links do not chase each other, as a scroll bar stays silent when its value does not
    // change.
    connect(m_overlay->verticalScrollBar(), &QScrollBar::valueChanged, m_main->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_main->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        m_overlay->setColumnWidth(col, size);
        updateGeometry();
    });
    connect(m_main->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { m_overlay->setRowHeight(row, size); });
    m_main->installEventFilter(this);
}

void FrozenColumns::setCount(int cols) {
    m_count = cols;
    const int total = m_main->model() ? m_main->model()->columnCount() : 0;
    for (int c = 0; c < total; ++c) {
        m_overlay->setColumnHidden(c, c >= m_count || m_main->isColumnHidden(c));
        m_overlay->setColumnWidth(c, m_main->columnWidth(c));
    }
    // Catches up on row states that syncRows skipped while the count was 0, so m_count is set
    // first.
    syncRows();
    m_overlay->setVisible(m_count > 0);
    if (m_count > 0) m_overlay->raise();
    updateGeometry();
}

void FrozenColumns::syncRows() {
    if (m_count == 0) return;
    const int rows = m_main->model() ? m_main->model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        m_overlay->setRowHidden(r, m_main->isRowHidden(r));
        m_overlay->setRowHeight(r, m_main->rowHeight(r));
    }
}

void FrozenColumns::syncHeaderHeight() {
    m_overlay->horizontalHeader()->setFixedHeight(m_main->horizontalHeader()->height());
    updateGeometry();
}

bool FrozenColumns::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_main && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        updateGeometry();
    return QObject::eventFilter(watched, event);
}

void FrozenColumns::updateGeometry() {
    if (m_count == 0) return;
    int width = 0;
    for (int c = 0; c < m_count; ++c)
        if (!m_main->isColumnHidden(c)) width += m_main->columnWidth(c);
    // With a row header 40 wide and a frame of 1 the overlay starts at 41, just where the main
    // view's cells begin.
    const int x = m_main->verticalHeader()->width() + m_main->frameWidth();
    m_overlay->setGeometry(x, m_main->frameWidth(), width,
                           m_main->viewport()->height() + m_main->horizontalHeader()->height());
}
