/*
 * Shows the table 加盟団体 as a locked list of numbers and names that can be copied and printed. The
 * constructor builds the grid, the buttons and the keys, and ends by filling the list through
 * GetListUp, which writes each record with putRow. Every filled row keeps its 加盟団体番号 as item data,
 * and a later refresh of a single row looks the record up by that key.
 */
#include "setup/frmMasDantai2.h"

#include <QMdiSubWindow>
#include <QPushButton>

#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "setup/PrintFrame.h"

namespace {

constexpr int kCols = 3;  // number, name, the (unused) mark column

}  // namespace

frmMasDantai2::frmMasDantai2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMasDantai2"));
    setWindowTitle(QStringLiteral("加盟団体名登録"));
    vasData = new SpreadGrid(this);
    vasData->setObjectName(QStringLiteral("vasData"));
    vasData->setMaxCols(kCols);
    vasData->setText(1, 0, QStringLiteral("No"));
    vasData->setText(2, 0, QStringLiteral("名称"));
    vasData->setCellType(1, -1, CellType::integer(1, 99999));
    vasData->setCellType(2, -1, CellType::edit(24));
    vasData->setColWidth(1, 5);
    vasData->setColWidth(2, 18.75);
    vasData->setColHidden(kCols, true);
    vasData->setColWidth(kCols, 0);
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));
    Frame1 = new PrintFrame(this, this);
    // Inside an MDI area the parent is the subwindow, and closing that removes the frame along
    // with the screen. Standing alone, the widget closes itself.
    connect(CmdEnd, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });
    // Only F4 and F10 are registered, so the else branch means F10. It clicks the button and thus
    // closes by the same path.
    new FormKeys(this, [this](int key) {
        if (key == Qt::Key_F4) Frame1->CmdExit_Click();
        else CmdEnd->click();
        return true;
    }, {Qt::Key_F4, Qt::Key_F10});
    connect(vasData, &SpreadGrid::RightClick, this,
            [this](int, int, const QPoint& globalPos) { popupEditMenu(this, globalPos); });
    resize(367, 433);  // 5500 x 6500 twips
    GetListUp(-1);
}

bool frmMasDantai2::GetListUp(int lRow) {
    return runTrapped(QStringLiteral("GetListUp"), [&]() -> bool {
        const QString select = QStringLiteral("SELECT * FROM 加盟団体");
        const QString order = QStringLiteral(" ORDER BY 加盟団体番号");
        if (lRow >= 1) {
            const qint32 key = vasData->rowItemData(lRow);
            if (key == 0) {
                vasData->clearRange(1, lRow, kCols, lRow);
                return true;
            }
            Recordset rs = gdbMain.OpenRecordset(select + QStringLiteral(" WHERE 加盟団体番号 = ?") + order, {key},
                                                 dbOpenSnapshot);
            // A key no longer in the table leaves the row's old text standing.
            if (!rs.Eof()) putRow(rs, lRow);
            return true;
        }
        Recordset rs = gdbMain.OpenRecordset(select + order, dbOpenSnapshot);
        // The query is open before the rows are dropped, so an error in opening it keeps the old
        // list on screen.
        vasData->setMaxRows(0);
        vasData->setMaxRows(int(rs.RecordCount()));
        for (int r = 1; !rs.Eof(); ++r, rs.MoveNext()) putRow(rs, r);
        return true;
    });
}

void frmMasDantai2::putRow(const Recordset& rs, int row) {
    const QVariant no = rs.value(QStringLiteral("加盟団体番号"));
    // A Null number becomes key 0 and an empty cell; refreshing that row alone would then clear
    // it.
    vasData->setRowItemData(row, no.toInt());
    vasData->setText(1, row, no.isNull() ? QString() : QString::number(no.toInt()));
    vasData->setText(2, row, rs.value(QStringLiteral("加盟団体名称")).toString());
    vasData->setLock(-1, row, true);
}

// Commands other than Copy get no grid, which keeps the list read-only from the Edit menu.
SpreadGrid* frmMasDantai2::editMenuGrid(Command command) { return command == Command::Copy ? vasData : nullptr; }

std::vector<int> frmMasDantai2::listRows() const { return shownListRows(*vasData); }

QString frmMasDantai2::listCellText(int col, int row) const { return vasData->text(col, row); }

void frmMasDantai2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (height() <= 0) return;
    // At 367 x 433 the grid is 340 high, the frame starts at x 34 and the button at 267, 370.
    // Below a height of 93 the grid shrinks to 0 instead of going negative.
    vasData->setGeometry(0, 0, width(), std::max(0, height() - 93));  // 1400 twips below the grid
    Frame1->move(std::max(0, width() - 333), height() - 87);
    CmdEnd->setGeometry(std::max(0, width() - 100), height() - 63, 90, 30);
}

void frmMasDantai2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag tells a first showing from later ones, so it is tested before hookChildActivation
    // receives it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !m_activationHooked) sub->move(0, 0);
    hookChildActivation(this, m_activationHooked);
}
