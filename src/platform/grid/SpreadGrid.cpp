#include "platform/grid/SpreadGrid.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include <utility>

#include "platform/desktop/MsgBox.h"
#include "platform/grid/FrozenColumns.h"
#include "platform/box/StoredBox.h"
#include "platform/desktop/EndingClick.h"
#include "platform/desktop/OwnedWindows.h"
#include "platform/grid/GridClipboardText.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridListEditor.h"
#include "platform/grid/GridView.h"
#include "platform/grid/HeldCellText.h"
#include "platform/grid/PastedCellNaming.h"

namespace {

// A pasted text that a cell's type refuses, when the type names no refusal of its own;
// a typed number out of its cell's range.
const QString kOutOfRange = QStringLiteral("入力範囲外です。");

}  // namespace

SpreadGrid::SpreadGrid(QWidget* parent)
    : QWidget(parent), m_model(new GridModel(this)), m_view(new GridView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setModel(m_model);
    auto* delegate = new GridDelegate(m_model, m_view);
    m_view->setItemDelegate(delegate);
    setFocusProxy(m_view);

    connect(delegate, &GridDelegate::editorCreated, this, &SpreadGrid::onEditorCreated);
    connect(m_model, &GridModel::rowStatesChanged, this, &SpreadGrid::syncRowStates);
    connect(m_model, &GridModel::userChanging, this, [this](int col, int row, const QString& typed) {
        m_lastTyped = TypedCell{col, row, typed, rowTexts(row)};
    });
    connect(m_model, &GridModel::userChanged, this, [this](int col, int row) {
        m_changeDuringEdit = true;
        const int shown = msgBoxCount();
        if (cellType(col, row).kind == CellType::CheckBox) emit ButtonClicked(col, row, text(col, row) == "1");
        CellAnswer answer = CellAnswer::Taken;
        emit Change(col, row, &answer);
        answerEdit(col, row, answer);
        if (msgBoxCount() != shown) {
            m_messageDuringEdit = true;
            emit ChangeMessage(col, row);
        }
    });
    // A typed number, date or time the cell cannot take, or a code no item of a list has, is
    // named, never dropped without a word; the message refuses a function key's commit as a
    // Change message does.
    connect(m_model, &GridModel::userRefused, this, [this](int col, int row, const QString& typed) {
        const CellType type = cellType(col, row);
        if (!type.refusal.isEmpty()) MsgBox(type.refusal, type.refusalStyle, type.refusalTitle);
        else if (type.isNumber()) refuseNumber(col, typed);
        else if (type.kind == CellType::ComboBox) MsgBox(kOutOfRange, vbExclamation);  // as a paste is refused
        else return;
        m_lastTyped = TypedCell{col, row, typed, {}};
        answerEdit(col, row, CellAnswer::Refused);
        m_messageDuringEdit = true;
        emit ChangeMessage(col, row);
    });
    connectView(m_view);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) m_headerRow = 0;
    });
    connect(m_view->verticalHeader(), &QHeaderView::sectionPressed, this,
            [this] { m_selectedBy = SelectedBy::RowHeaders; });
    if (auto* corner = m_view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        connect(corner, &QAbstractButton::pressed, this, [this] { m_selectedBy = SelectedBy::Corner; });
    m_view->horizontalHeader()->viewport()->installEventFilter(this);
    m_view->verticalHeader()->viewport()->installEventFilter(this);
    auto* frozenView = new GridView(m_view);
    connectView(frozenView);
    m_frozen = new FrozenColumns(m_view, frozenView);
    connect(m_view, &GridView::keyDown, this, [this](int& key, Qt::KeyboardModifiers mods) {
        // The key that opens a list (F4, Alt+↓; F4 reaches the grid only where the screen
        // does not use it) is the list cell's, whether its list is open to edit or the cell
        // only has the cursor: it opens the list on the cell's own item.
        if (GridListEditor::opensList(key, mods)) {
            if (qobject_cast<GridListEditor*>(m_view->activeEditor())) return;
            if (!isEditing() && openList()) {
                key = 0;
                return;
            }
        }
        // A function key acts on the cell as typed, checked as Enter checks it.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F35 && !commitEdit()) {
            key = 0;
            return;
        }
        if (!isEditing() && key >= Qt::Key_Home && key <= Qt::Key_PageDown) m_selectedBy = SelectedBy::Cells;
        emit KeyDown(key, mods);
    });
    connect(m_view, &GridView::copyKey, this, &SpreadGrid::clipboardCopy);
    connect(m_view, &GridView::pasteKey, this, &SpreadGrid::clipboardPaste);
    connect(m_view, &GridView::editStarted, this, [this](const QModelIndex& i) {
        watchForms();  // the widgets it lies in now, should it have been moved since
        m_changeDuringEdit = false;
        m_messageDuringEdit = false;
        m_lastTyped.reset();
        noteChangedFlags();
        m_rowsAtEdit = maxRows();
        CellAnswer answer = CellAnswer::Taken;
        emit EditMode(i.column() + 1, i.row() + 1, 1, false, &answer);
    });
    connect(m_view, &GridView::editEnded, this, [this](const QModelIndex& i) {
        const int col = i.column() + 1, row = i.row() + 1;
        const int shown = msgBoxCount();
        CellAnswer answer = CellAnswer::Taken;
        emit EditMode(col, row, 0, m_changeDuringEdit, &answer);
        m_changeDuringEdit = false;
        // The checks made when an edit ends answer like those of its changes.
        answerEdit(col, row, answer);
        if (msgBoxCount() != shown) {
            m_messageDuringEdit = true;
            emit ChangeMessage(col, row);
        }
    });
    m_view->holdCell = [this] { return m_held.has_value(); };
    watchForms();
}

void SpreadGrid::watchForms() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        connect(w, &QObject::destroyed, this, &SpreadGrid::formGoing, Qt::UniqueConnection);
}

// A widget the grid lies in is going: its destructor has run (a screen's members are
// gone), its children go next. The grid says nothing more, and drops its editor.
void SpreadGrid::formGoing() {
    blockSignals(true);
    m_held.reset();
    m_view->holdCell = nullptr;
    m_view->stopEditing(false);
}

SpreadGrid::~SpreadGrid() {
    blockSignals(true);
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_view, nullptr, this, nullptr);
    m_held.reset();
    delete m_endingClick;
    m_view->holdCell = nullptr;
    m_view->stopEditing(false);
}

// The notices of a view of the cells (the main view, or the frozen columns).
void SpreadGrid::connectView(GridView* view) {
    connect(view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit Click(i.column() + 1, i.row() + 1); });
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit DblClick(i.column() + 1, i.row() + 1); });
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit Click(section + 1, 0); });
    connect(view->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit Click(0, section + 1); });
    connect(view->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit DblClick(section + 1, 0); });
    connect(view->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit DblClick(0, section + 1); });
    connect(view, &GridView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, const QModelIndex& i) {
                if (b == Qt::LeftButton) m_selectedBy = SelectedBy::Cells;
                emit MouseDown(b, m, i.isValid() ? i.column() + 1 : -1, i.isValid() ? i.row() + 1 : -1);
            });
    connect(view, &GridView::rightClick, this, [this](const QModelIndex& i, const QPoint& pos) {
        emit RightClick(i.isValid() ? i.column() + 1 : -1, i.isValid() ? i.row() + 1 : -1, pos);
    });
    connect(view->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this] { m_selectedBy = SelectedBy::ColHeaders; });
    view->allowMove = [this](const QModelIndex& from, const QModelIndex& to) { return askLeaveCell(from, to); };
}

// --- Size ---
int SpreadGrid::maxRows() const { return m_model->maxRows(); }
int SpreadGrid::maxCols() const { return m_model->maxCols(); }
void SpreadGrid::setMaxRows(int rows) {
    m_model->setMaxRows(rows);
    syncRowStates();
}
void SpreadGrid::setMaxCols(int cols) {
    m_model->setMaxCols(cols);
    m_colWidths.resize(size_t(std::max(cols, 0)) + 1, -1);
    m_fitPixels.resize(size_t(std::max(cols, 0)) + 1, 0);
    syncRowStates();
    m_frozen->setCount(std::min(m_frozen->count(), maxCols()));
}
int SpreadGrid::dataRowCount() const { return m_model->dataRowCount(); }
int SpreadGrid::dataColCount() const { return m_model->dataColCount(); }

// --- Texts and values ---
QString SpreadGrid::text(int col, int row) const { return m_model->text(col, row); }
void SpreadGrid::setText(int col, int row, const QString& text) {
    m_model->setText(col, row, text);
    // A caption or row header wider than its column widens it.
    if ((row == 0 || col == 0) && col >= 0 && size_t(col) < m_colWidths.size() && m_colWidths[size_t(col)] > 0) {
        const int need = captionPixels(col == 0 ? Qt::Vertical : Qt::Horizontal, text);
        const int have = col == 0 ? m_view->verticalHeader()->width() : m_view->columnWidth(col - 1);
        if (need > have) applyColWidth(col);
    }
}

bool SpreadGrid::getText(int col, int row, QString& text) const {
    const bool header = (row == 0 && col >= 1 && col <= maxCols()) || (col == 0 && row >= 1 && row <= maxRows());
    if (!header && !m_model->isCell(col, row)) return false;
    text = m_model->text(col, row);
    return true;
}

QVariant SpreadGrid::value(int col, int row) const {
    const QString t = text(col, row);
    const CellType type = cellType(col, row);
    switch (type.kind) {
    case CellType::Integer: {
        bool ok = false;
        const qint64 v = t.trimmed().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case CellType::Float: {
        bool ok = false;
        const double v = t.trimmed().toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case CellType::CheckBox:
        return t == QLatin1String("1");
    default:
        return t;
    }
}

void SpreadGrid::setValue(int col, int row, const QVariant& value) {
    const CellType type = cellType(col, row);
    if (!value.isValid() || value.isNull()) {
        setText(col, row, type.kind == CellType::CheckBox ? QStringLiteral("0") : QString());
    } else if (type.kind == CellType::CheckBox) {
        setText(col, row, value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (type.kind == CellType::Float) {
        setText(col, row, QString::number(value.toDouble(), 'f', type.decimals));
    } else {
        setText(col, row, value.toString());
    }
}

void SpreadGrid::clearRange(int col, int row, int col2, int row2) { m_model->clearRange(col, row, col2, row2); }

// --- Types and looks ---
void SpreadGrid::setCellType(int col, int row, const CellType& type) { m_model->setCellType(col, row, type); }
CellType SpreadGrid::cellType(int col, int row) const { return m_model->cellType(col, row); }
void SpreadGrid::setLock(int col, int row, bool locked) { m_model->setLocked(col, row, locked); }
bool SpreadGrid::lock(int col, int row) const { return m_model->locked(col, row); }
void SpreadGrid::setForeColor(int col, int row, const QColor& c) { m_model->setForeColor(col, row, c); }
void SpreadGrid::setBackColor(int col, int row, const QColor& c) { m_model->setBackColor(col, row, c); }
QColor SpreadGrid::foreColor(int col, int row) const { return m_model->foreColor(col, row); }
QColor SpreadGrid::backColor(int col, int row) const { return m_model->backColor(col, row); }
void SpreadGrid::setCellFont(int col, int row, const QFont& f) { m_model->setFont(col, row, f); }
QFont SpreadGrid::cellFont(int col, int row) const {
    QFont f = m_model->font(col, row);
    return f == QFont() ? font() : f;
}
void SpreadGrid::setFontBold(int col, int row, bool bold) {
    QFont f = cellFont(col == -1 ? 1 : col, row == -1 ? 1 : row);
    f.setBold(bold);
    setCellFont(col, row, f);
}
void SpreadGrid::setAlignment(int col, int row, Qt::Alignment align) { m_model->setAlignment(col, row, align); }
int SpreadGrid::comboIndex(int col, int row) const {
    const CellType type = cellType(col, row);
    return type.kind == CellType::ComboBox ? int(type.items.indexOf(text(col, row))) : -1;
}

// --- Rows and columns ---
bool SpreadGrid::rowHidden(int row) const { return m_model->rowHidden(row); }
void SpreadGrid::setRowHidden(int row, bool hidden) {
    m_model->setRowHidden(row, hidden);
    if (row >= 1 && row <= maxRows()) m_view->setRowHidden(row - 1, hidden);
    m_frozen->syncRows();
}
bool SpreadGrid::colHidden(int col) const { return m_model->colHidden(col); }
void SpreadGrid::setColHidden(int col, bool hidden) {
    m_model->setColHidden(col, hidden);
    if (col >= 1 && col <= maxCols()) m_view->setColumnHidden(col - 1, hidden);
    m_frozen->setCount(m_frozen->count());
}
qint32 SpreadGrid::rowItemData(int row) const { return m_model->rowItemData(row); }
void SpreadGrid::setRowItemData(int row, qint32 data) { m_model->setRowItemData(row, data); }
qint32 SpreadGrid::colItemData(int col) const { return m_model->colItemData(col); }
void SpreadGrid::setColItemData(int col, qint32 data) { m_model->setColItemData(col, data); }
bool SpreadGrid::rowCut(int row) const { return m_model->rowCut(row); }
void SpreadGrid::setRowCut(int row, bool cut) { m_model->setRowCut(row, cut); }

void SpreadGrid::setColWidth(int col, double chars) {
    if (col < 0 || col > maxCols()) return;
    m_colWidths[size_t(col)] = chars;
    applyColWidth(col);
}

void SpreadGrid::fitColWidth(int col, const QString& widest) {
    if (col < 0 || col > maxCols()) return;
    m_fitPixels[size_t(col)] = std::max(m_fitPixels[size_t(col)], textPixels(col, widest));
    applyColWidth(col);
}

void SpreadGrid::applyColWidth(int col) {
    const double chars = m_colWidths[size_t(col)];
    const int shown = col == 0 ? m_view->verticalHeader()->width() : m_view->columnWidth(col - 1);
    // A width never set is the one the column has.
    int px = chars == 0 ? 0 : chars < 0 ? shown : int(chars * fontMetrics().averageCharWidth()) + 6;
    if (px > 0) {
        px = std::max(px, m_fitPixels[size_t(col)]);
        if (col == 0) {
            for (int r = 1; r <= maxRows(); ++r) px = std::max(px, captionPixels(Qt::Vertical, m_model->text(0, r)));
        } else {
            px = std::max(px, captionPixels(Qt::Horizontal, m_model->text(col, 0)));
        }
    }
    if (col == 0) m_view->verticalHeader()->setFixedWidth(px);
    else m_view->setColumnWidth(col - 1, px);
}

// The pixels a cell of the column needs to show the text whole: its widest line in the
// column's font, and the cell's margins and grid line.
int SpreadGrid::textPixels(int col, const QString& text) const {
    if (text.isEmpty()) return 0;
    QStyleOptionViewItem opt;
    opt.initFrom(m_view);
    opt.widget = m_view;
    opt.font = col >= 1 && maxRows() >= 1 ? cellFont(col, 1) : font();
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.text = text;
    opt.features = QStyleOptionViewItem::HasDisplay;
    const QSize need = m_view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), m_view);
    return need.width() + (m_view->showGrid() ? 1 : 0);
}

// The pixels a column (or the row headers) needs to show a caption whole.
int SpreadGrid::captionPixels(Qt::Orientation orientation, const QString& caption) const {
    if (caption.trimmed().isEmpty()) return 0;
    const QHeaderView* header = orientation == Qt::Horizontal ? m_view->horizontalHeader() : m_view->verticalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().size(0, caption).width() + 2 * margin + 2;
}
double SpreadGrid::colWidth(int col) const {
    return col >= 0 && size_t(col) < m_colWidths.size() ? m_colWidths[size_t(col)] : -1;
}
void SpreadGrid::setRowHeight(int row, int pixels) {
    if (row == -1) m_view->verticalHeader()->setDefaultSectionSize(pixels);
    else if (row == 0) m_view->horizontalHeader()->setFixedHeight(pixels);
    else if (row >= 1 && row <= maxRows()) m_view->setRowHeight(row - 1, pixels);
    if (row == 0) m_frozen->syncHeaderHeight();
}

int SpreadGrid::rowHeight(int row) const {
    if (row == 0) return m_view->horizontalHeader()->height();
    return row >= 1 && row <= maxRows() ? m_view->rowHeight(row - 1) : 0;
}

void SpreadGrid::setRowSum(int col, int first, int last) { m_model->setRowSum(col, first, last); }
void SpreadGrid::setColsFrozen(int cols) { m_frozen->setCount(std::clamp(cols, 0, maxCols())); }
int SpreadGrid::colsFrozen() const { return m_frozen->count(); }

void SpreadGrid::syncRowStates() {
    syncViewRows();
    m_frozen->syncRows();
}

void SpreadGrid::syncViewRows() {
    for (int r = 1; r <= maxRows(); ++r)
        if (m_view->isRowHidden(r - 1) != m_model->rowHidden(r)) m_view->setRowHidden(r - 1, m_model->rowHidden(r));
    for (int c = 1; c <= maxCols(); ++c)
        if (m_view->isColumnHidden(c - 1) != m_model->colHidden(c))
            m_view->setColumnHidden(c - 1, m_model->colHidden(c));
}

// --- Active cell, view ---
int SpreadGrid::activeCol() const {
    const QModelIndex i = m_view->currentIndex();
    if (i.isValid()) return i.column() + 1;
    if (m_headerRow >= 1 && m_headerRow <= maxRows()) return 0;
    return maxCols() > 0 ? 1 : 0;
}
int SpreadGrid::activeRow() const {
    const QModelIndex i = m_view->currentIndex();
    if (i.isValid()) return i.row() + 1;
    if (m_headerRow >= 1 && m_headerRow <= maxRows()) return m_headerRow;
    return maxRows() > 0 ? 1 : 0;
}
void SpreadGrid::setActiveCell(int col, int row) {
    if (col == 0 && row >= 1 && row <= maxRows()) {
        // The row header: no cell is current, so keys edit nothing until one is chosen.
        m_view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        m_headerRow = row;
        return;
    }
    if (!m_model->isCell(col, row)) return;
    m_view->selectionModel()->setCurrentIndex(m_model->index(row - 1, col - 1), QItemSelectionModel::ClearAndSelect);
}
int SpreadGrid::topRow() const {
    const int r = m_view->rowAt(0);
    return r < 0 ? 0 : r + 1;
}
void SpreadGrid::setTopRow(int row) {
    if (row >= 1 && row <= maxRows())
        m_view->scrollTo(m_model->index(row - 1, std::max(activeCol(), 1) - 1), QAbstractItemView::PositionAtTop);
}
void SpreadGrid::showCell(int col, int row) {
    if (m_model->isCell(col, row)) m_view->scrollTo(m_model->index(row - 1, col - 1));
}
void SpreadGrid::setReDraw(bool on) { m_view->setUpdatesEnabled(on); }

SpreadGrid::ChangeBatch::ChangeBatch(SpreadGrid& grid) : m_model(grid.m_model) { m_model->holdChanges(); }
SpreadGrid::ChangeBatch::~ChangeBatch() { m_model->releaseChanges(); }

// --- Selection ---
GridBlock SpreadGrid::selBlock() const {
    const QItemSelection sel = m_view->selectionModel()->selection();
    if (sel.isEmpty()) {
        const int c = activeCol(), r = activeRow();
        return {c, r, c, r};
    }
    int top = maxRows(), left = maxCols(), bottom = -1, right = -1;
    for (const QItemSelectionRange& range : sel) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    GridBlock b{left + 1, top + 1, right + 1, bottom + 1};
    // Whole rows or whole columns: the block spans the sheet that way.
    const bool byCorner = m_selectedBy == SelectedBy::Corner;
    const bool allCols = left == 0 && right == maxCols() - 1 &&
                         (maxCols() > 1 || byCorner || m_selectedBy == SelectedBy::RowHeaders);
    const bool allRows = top == 0 && bottom == maxRows() - 1 &&
                         (maxRows() > 1 || byCorner || m_selectedBy == SelectedBy::ColHeaders);
    if (allCols) b.col = b.col2 = -1;
    if (allRows) b.row = b.row2 = -1;
    return b;
}

bool SpreadGrid::isBlockSelected() const { return !m_view->selectionModel()->selection().isEmpty(); }

bool SpreadGrid::isRowSelected(int row) const {
    return row >= 1 && row <= maxRows() && m_view->selectionModel()->isRowSelected(row - 1, {});
}

void SpreadGrid::setSelection(int col, int row, int col2, int row2) {
    if (maxRows() == 0 || maxCols() == 0) return;
    const int c1 = col == -1 ? 1 : col, c2 = col2 == -1 || col == -1 ? maxCols() : col2;
    const int r1 = row == -1 ? 1 : row, r2 = row2 == -1 || row == -1 ? maxRows() : row2;
    if (!m_model->isCell(c1, r1) || !m_model->isCell(c2, r2)) return;
    m_selectedBy = col == -1 && row == -1 ? SelectedBy::Corner
                   : col == -1            ? SelectedBy::RowHeaders
                   : row == -1            ? SelectedBy::ColHeaders
                                          : SelectedBy::Cells;
    const QItemSelection sel(m_model->index(r1 - 1, c1 - 1), m_model->index(r2 - 1, c2 - 1));
    m_view->selectionModel()->setCurrentIndex(m_model->index(r1 - 1, c1 - 1), QItemSelectionModel::NoUpdate);
    m_view->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

void SpreadGrid::clearSelection() {
    m_view->selectionModel()->clearSelection();
    m_selectedBy = SelectedBy::Cells;
}

std::pair<int, int> SpreadGrid::blockRows(const GridBlock& block) const {
    if (block.row == -1) return {1, dataRowCount()};
    return {block.row, block.row2};
}

// --- Actions ---
QString SpreadGrid::blockText(const GridBlock& block) const {
    const auto [r1, r2] = blockRows(block);
    const int c1 = block.col == -1 ? 1 : block.col, c2 = block.col == -1 ? maxCols() : block.col2;
    std::vector<QStringList> rows;
    for (int r = r1; r <= r2; ++r) {
        if (rowHidden(r)) continue;
        QStringList cells;
        for (int c = c1; c <= c2; ++c)
            if (!colHidden(c)) cells << text(c, r);
        rows.push_back(cells);
    }
    return formatGridText(rows);
}

void SpreadGrid::clipboardCopy() { QApplication::clipboard()->setText(blockText(selBlock())); }

int SpreadGrid::clipboardPaste() {
    const GridBlock b = selBlock();
    return pasteText(b.col == -1 ? 1 : b.col, b.row == -1 ? 1 : b.row, QApplication::clipboard()->text(), true);
}

int SpreadGrid::pasteText(int col, int row, const QString& text, bool userChange) {
    int written = 0;
    int r = row;
    for (const QStringList& cells : parseGridText(text)) {
        while (r <= maxRows() && rowHidden(r)) ++r;
        if (r > maxRows()) break;
        // The row's texts as the cells' types take them, those that change their cell.
        std::vector<PastedCell> taken;
        QString refusal;
        int c = col;
        for (const QString& cellText : cells) {
            while (c <= maxCols() && colHidden(c)) ++c;
            if (c > maxCols()) break;
            const CellType type = cellType(c, r);
            if (!lock(c, r) && type.kind != CellType::Static) {
                // A text cell holding a longer text than one may type takes as long a one; the
                // operator's paste longer than its room is refused, never cut.
                const QString held = this->text(c, r);
                QString accepted = pastedText(typeHolding(type, held), c, cellText);
                if (userChange && !cellTakesText(type, held, cellText)) accepted = QString();
                if (accepted.isNull()) {
                    if (userChange && refusal.isEmpty())
                        refusal = namedPasteMessage(type.refusal.isEmpty() ? kOutOfRange : type.refusal,
                                                    pastedCellName(this->text(c, 0), c, cellText));
                } else if (!holdsAlready(type, c, r, accepted)) {
                    taken.push_back({c, accepted, cellText});
                }
            }
            ++c;
        }
        if (!userChange) {
            for (const PastedCell& cell : taken) setText(cell.col, r, cell.accepted);
            written += int(taken.size());
            ++r;
            continue;
        }
        // A row the cells refuse is not pasted, nor is any row after it: one message says so.
        if (!refusal.isEmpty()) {
            MsgBox(refusal, vbExclamation);
            break;
        }
        if (!pasteRow(r, taken)) break;
        written += int(taken.size());
        ++r;
    }
    return written;
}

// A typed text a number cell without a refusal of its own cannot take: one that is no
// number is named by the column's caption, as the row checks of the grids name it; a
// number out of the cell's range is out of range.
void SpreadGrid::refuseNumber(int col, const QString& typed) {
    bool numeric = false;
    typed.trimmed().toDouble(&numeric);
    if (numeric) MsgBox(kOutOfRange, vbInformation, QStringLiteral("数値入力チェック"));
    else MsgBox(text(col, 0) + QStringLiteral("は数値を入力してください。"), vbOKOnly, QStringLiteral("[Warning]"));
}

// What the grid shows and copies, its paste takes back. A screen shows a stored value
// in a list cell as it likes: by its code and a label of its own (「0:なし」 for the item
// 「0:  」), or as a value no item names. Such a text, shown in the cell's column, is taken
// as it is shown; any other text as the cell's type takes it.
QString SpreadGrid::pastedText(const CellType& type, int col, const QString& text) const {
    if (type.kind == CellType::ComboBox && !type.editable && !text.isEmpty() && !type.items.contains(text))
        for (int r = 1; r <= maxRows(); ++r)
            if (m_model->text(col, r) == text) return text;
    return acceptCellText(type, text);
}

// A pasted text the cell holds already, as it holds it or as its type reads what it holds
// (a time padded with a blank, a name longer than the cell's limit), changes nothing.
bool SpreadGrid::holdsAlready(const CellType& type, int col, int row, const QString& accepted) const {
    const QString held = text(col, row);
    return accepted == held || accepted == acceptCellText(type, held);
}

// The cells of a pasted row are typed one after the other, each through the screen's
// checks of a change and of the end of an edit; a message these show names the cell. One
// refused leaves the row as it was before the paste reached it, the screen's changed
// flags and the grid's rows too.
bool SpreadGrid::pasteRow(int row, const std::vector<PastedCell>& cells) {
    const std::vector<QString> before = rowTexts(row);
    const int rowsBefore = maxRows();
    noteChangedFlags();
    for (const PastedCell& cell : cells) {
        if (cell.accepted == text(cell.col, row)) continue;  // what the screen made of an earlier cell
        const PastedCellNaming naming(pastedCellName(text(cell.col, 0), cell.col, cell.pasted));
        setText(cell.col, row, cell.accepted);
        CellAnswer answer = CellAnswer::Taken;
        emit Change(cell.col, row, &answer);
        if (answer != CellAnswer::Refused) {
            answer = CellAnswer::Taken;
            emit EditMode(cell.col, row, 0, true, &answer);
        }
        if (answer == CellAnswer::Refused) {
            putRowBack(row, before);
            putChangedFlagsBack();
            dropRowsAddedAfter(rowsBefore);
            return false;
        }
    }
    return true;
}

void SpreadGrid::insertRows(int row, int count) { m_model->insertBlankRows(row, count); }
void SpreadGrid::deleteRows(int row, int count) { m_model->deleteRows(row, count); }
void SpreadGrid::moveRows(int row, int count, int destRow) { m_model->moveRows(row, count, destRow); }
void SpreadGrid::moveRange(int col, int row, int col2, int row2, int destCol, int destRow) {
    m_model->moveRange(col, row, col2, row2, destCol, destRow);
}
void SpreadGrid::sort(int row, int row2, const std::vector<SortKey>& keys) { m_model->sortRows(row, row2, keys); }

// --- Editing ---
bool SpreadGrid::isEditing() const { return m_view->isEditing(); }

void SpreadGrid::setEditMode(bool on) {
    if (on && !isEditing()) m_view->startEditing();
    else if (!on) m_view->stopEditing(true);
}

bool SpreadGrid::openList() {
    const QModelIndex at = m_view->currentIndex();
    if (!at.isValid() || cellType(at.column() + 1, at.row() + 1).kind != CellType::ComboBox ||
        !(m_model->flags(at) & Qt::ItemIsEditable))
        return false;
    m_view->startEditing();
    auto* list = qobject_cast<GridListEditor*>(m_view->activeEditor());
    if (!list) return false;
    list->showPopup();
    return true;
}

bool SpreadGrid::commitEdit() {
    if (!isEditing()) return true;
    const int shown = msgBoxCount();
    m_view->stopEditing(true);
    return msgBoxCount() == shown;
}

bool commitWhatIsTyped(QWidget* root) {
    if (!root) return true;
    for (SpreadGrid* grid : root->findChildren<SpreadGrid*>())
        if (!grid->commitEdit()) return false;
    if (!commitTypedBox(root)) return false;
    for (QWidget* window : ownedWindows(root))
        if (!commitWhatIsTyped(window)) return false;
    return true;
}

namespace {

class CloseCommit final : public QObject {
public:
    explicit CloseCommit(QWidget* form) : QObject(form), m_form(form) {
        setObjectName(QStringLiteral("CloseCommit"));
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form && event->type() == QEvent::Close && !commitWhatIsTyped(m_form)) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_form;
};

// Watches every widget of the form, those created later too. A press on a button
// usually takes the focus from an open cell editor before the button sees it, which
// commits the cell; a button that takes no focus has the cell committed here.
class ButtonCommit final : public QObject {
public:
    explicit ButtonCommit(QWidget* form) : QObject(form), m_form(form) {
        setObjectName(QStringLiteral("ButtonCommit"));
        watch(form);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) watch(child);
            break;
        case QEvent::ChildPolished:
            // A grid is whole by the time its first polish reaches its parent.
            if (auto* grid = qobject_cast<SpreadGrid*>(static_cast<QChildEvent*>(event)->child())) hear(grid);
            break;
        case QEvent::MouseButtonRelease:
            m_pressAnswered = false;  // a message of a cell's own press is not the next press's
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const bool answered = std::exchange(m_pressAnswered, false);
            if (qobject_cast<QAbstractButton*>(watched)) {
                if (answered || (!insideGrid(watched) && !commitWhatIsTyped(m_form))) return true;
            } else if (qobject_cast<QAbstractSlider*>(watched) && answered) {
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget* widget) {
        widget->removeEventFilter(this);
        widget->installEventFilter(this);
        if (auto* grid = qobject_cast<SpreadGrid*>(widget)) hear(grid);
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            child->removeEventFilter(this);
            child->installEventFilter(this);
            if (auto* grid = qobject_cast<SpreadGrid*>(child)) hear(grid);
        }
    }
    // A grid's own parts (its corner button) leave its editor to the grid.
    static bool insideGrid(QObject* object) {
        for (QObject* o = object->parent(); o; o = o->parent())
            if (qobject_cast<SpreadGrid*>(o)) return true;
        return false;
    }
    void hear(SpreadGrid* grid) {
        connect(grid, &SpreadGrid::ChangeMessage, this, &ButtonCommit::changeAnswered, Qt::UniqueConnection);
    }
    // A grid holding a refused or cut cell swallows the click itself, its release too.
    void changeAnswered() {
        const auto* grid = qobject_cast<SpreadGrid*>(sender());
        if (QGuiApplication::mouseButtons() != Qt::NoButton && !(grid && grid->holdsCell())) m_pressAnswered = true;
    }

    QWidget* m_form;
    bool m_pressAnswered = false;  // the mouse press under way committed a cell answered with a message
};

}  // namespace

void commitWhatIsTypedFirst(QWidget* form) {
    if (!form) return;
    if (!form->findChild<CloseCommit*>(QStringLiteral("CloseCommit"), Qt::FindDirectChildrenOnly))
        new CloseCommit(form);
    if (!form->findChild<ButtonCommit*>(QStringLiteral("ButtonCommit"), Qt::FindDirectChildrenOnly))
        new ButtonCommit(form);
}

QString SpreadGrid::editText() const {
    if (QWidget* editor = m_view->activeEditor()) {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->currentText();
    }
    return text(activeCol(), activeRow());
}

void SpreadGrid::addEditorEventFilter(QObject* filter) {
    if (std::find(m_editorFilters.begin(), m_editorFilters.end(), filter) == m_editorFilters.end())
        m_editorFilters.push_back(filter);
    connect(filter, &QObject::destroyed, this, [this, filter] {
        m_editorFilters.erase(std::remove(m_editorFilters.begin(), m_editorFilters.end(), filter),
                              m_editorFilters.end());
    });
}

bool SpreadGrid::containsFocus() const {
    QWidget* f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

QPoint SpreadGrid::cellCenter(int col, int row) const {
    return m_view->visualRect(m_model->index(row - 1, col - 1)).center();
}

bool SpreadGrid::eventFilter(QObject* watched, QEvent* event) {
    // A right click on a header reaches the screen like one on a cell
    // (column captions as row 0, row headers as column 0).
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            const QPoint pos = me->position().toPoint();
            if (watched == m_view->horizontalHeader()->viewport()) {
                const int col = m_view->horizontalHeader()->logicalIndexAt(pos);
                emit RightClick(col < 0 ? -1 : col + 1, 0, me->globalPosition().toPoint());
                return true;
            }
            if (watched == m_view->verticalHeader()->viewport()) {
                const int row = m_view->verticalHeader()->logicalIndexAt(pos);
                emit RightClick(0, row < 0 ? -1 : row + 1, me->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool SpreadGrid::askLeaveCell(const QModelIndex& from, const QModelIndex& to) {
    // Without a current cell the cell the grid reports as active is the one left: the
    // first choice of a cell is a move like any other.
    const int col = from.isValid() ? from.column() + 1 : activeCol();
    const int row = from.isValid() ? from.row() + 1 : activeRow();
    bool cancel = false;
    emit LeaveCell(col, row, to.column() + 1, to.row() + 1, &cancel);
    return !cancel;
}

std::vector<QString> SpreadGrid::rowTexts(int row) const {
    std::vector<QString> texts;
    for (int c = 0; c <= maxCols(); ++c) texts.push_back(m_model->text(c, row));
    return texts;
}

void SpreadGrid::putRowBack(int row, const std::vector<QString>& texts) {
    for (int c = 0; c < int(texts.size()) && c <= maxCols(); ++c)
        if (m_model->text(c, row) != texts[size_t(c)]) m_model->setText(c, row, texts[size_t(c)]);
}

// Rows the screen added at the end of the grid for an edit it then refused go again, as
// long as they are still blank.
void SpreadGrid::dropRowsAddedAfter(int rows) {
    if (maxRows() <= rows) return;
    for (int r = rows + 1; r <= maxRows(); ++r) {
        if (rowItemData(r) != 0) return;
        for (int c = 0; c <= maxCols(); ++c)
            if (!m_model->text(c, r).isEmpty()) return;
    }
    setMaxRows(rows);
}

void SpreadGrid::restoreOnRefusal(bool& flag) {
    m_changedFlags.push_back(&flag);
    m_flagsBefore.push_back(flag);
}

void SpreadGrid::noteChangedFlags() {
    for (size_t f = 0; f < m_changedFlags.size(); ++f) m_flagsBefore[f] = *m_changedFlags[f];
}

void SpreadGrid::putChangedFlagsBack() {
    for (size_t f = 0; f < m_changedFlags.size(); ++f) *m_changedFlags[f] = m_flagsBefore[f];
}

// The screen's answer to the edit of a cell. A refused text changes nothing: the row is
// given back what it held before the typing (whatever the screen made of the text), and
// the screen's changed flags what they held as the edit began. A refused or cut cell stays
// the active cell, whatever key or click ended the edit; once the message and that key or
// click are done with, the operator is back in it: a refused cell's editor opens again on
// the refused text, selected, for the operator to correct (or Esc to drop).
void SpreadGrid::answerEdit(int col, int row, CellAnswer answer) {
    if (answer == CellAnswer::Taken) return;
    QString typed = text(col, row);
    if (answer == CellAnswer::Refused) {
        if (m_lastTyped && m_lastTyped->col == col && m_lastTyped->row == row) {
            putRowBack(row, m_lastTyped->rowBefore);
            typed = m_lastTyped->typed;
        }
        putChangedFlagsBack();
        dropRowsAddedAfter(m_rowsAtEdit);
        m_changeDuringEdit = false;
    }
    const bool queued = m_held.has_value();
    m_held = HeldCell{QPersistentModelIndex(m_model->index(row - 1, col - 1)), typed, answer == CellAnswer::Refused};
    if (queued) return;
    // The mouse press that ended the edit goes nowhere, wherever it landed: it asked to
    // leave a cell that stays.
    m_endingClick = new EndingClick(this);
    QMetaObject::invokeMethod(this, &SpreadGrid::returnToHeldCell, Qt::QueuedConnection);
}

void SpreadGrid::returnToHeldCell() {
    delete m_endingClick;
    m_endingClick = nullptr;
    if (!m_held) return;
    const HeldCell held = std::move(*m_held);
    m_held.reset();
    // A grid put away meanwhile (its screen showing another sheet), or a cell whose row
    // was reloaded, has nothing to go back to.
    if (!isVisible() || !held.cell.isValid()) return;
    const int col = held.cell.column() + 1, row = held.cell.row() + 1;
    // The held cell comes first: another cell's editor opened meanwhile gives way
    // unwritten, so that no check of it answers now.
    if (m_view->activeEditor()) m_view->stopEditing(false);
    setActiveCell(col, row);
    showCell(col, row);
    m_view->setFocus(Qt::OtherFocusReason);
    if (!held.reopen) return;
    m_view->startEditing();
    m_messageDuringEdit = true;  // the edit goes on from the refused one
    QLineEdit* line = GridView::editorLine(m_view->activeEditor());
    if (!line) return;
    line->setText(held.typed);
    line->selectAll();
}

void SpreadGrid::onEditorCreated(QWidget* editor, const QModelIndex& index) {
    editor->installEventFilter(m_view);
    for (QObject* f : m_editorFilters) editor->installEventFilter(f);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const int col = index.column() + 1, row = index.row() + 1;
        connect(line, &QLineEdit::textEdited, this, [this, col, row] { emit EditChange(col, row); });
    }
}

void SpreadGrid::addCellBorders(int col, int row, int col2, int row2, int edges) {
    m_model->addCellBorders(col, row, col2, row2, edges);
}

int SpreadGrid::cellBorders(int col, int row) const { return m_model->cellBorders(col, row); }

void SpreadGrid::setOutline(int col, int row, int col2, int row2) { m_model->setOutline({col, row, col2, row2}); }
