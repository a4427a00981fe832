/*
 * Describes a number, name and reading table to MasterGridScreen and shapes the three grid columns
 * for it. Entries are checked at two moments: editEnded looks at one cell as it is left, funCheck
 * at a whole row.
 */
#include "setup/NumberedNameScreen.h"

#include "common/Messages.h"
#include "common/WidestTexts.h"

#include "platform/grid/SpreadGrid.h"

namespace {

// Narrower than the number cell itself, which takes up to 99999; editEnded applies this limit.
constexpr float kLargestTypedNumber = 29999;

// A free function, because the base class constructor needs the finished description before this
// object's own part exists. The key comes first in the columns, as the number is grid column 1.
MasterGridTable numberedNameTable(const QString& table, const QString& keyColumn, const QString& nameColumn,
                                  const QString& kanaColumn, qint16 writeMark) {
    MasterGridTable t;
    t.table = table;
    t.keyColumn = keyColumn;
    t.columns = {keyColumn, nameColumn, kanaColumn};
    t.orderBy = QStringLiteral(" ORDER BY ") + keyColumn;
    t.writeMark = writeMark;
    t.savedMessage = QStringLiteral("入力内容を保存しました");
    t.typedKeyColumn = NumberedNameScreen::kNumberCol;
    t.printFrame = true;
    return t;
}

}  // namespace

NumberedNameScreen::NumberedNameScreen(const QString& table, const QString& keyColumn, const QString& nameColumn,
                                       const QString& kanaColumn, qint16 writeMark, const Layout& layout,
                                       QWidget* parent)
    : MasterGridScreen(numberedNameTable(table, keyColumn, nameColumn, kanaColumn, writeMark), parent) {
    vasData->setText(kNumberCol, 0, QStringLiteral("No"));
    vasData->setText(kNameCol, 0, QStringLiteral("名称"));
    vasData->setText(kKanaCol, 0, QStringLiteral("ｶﾅ"));
    vasData->setCellType(kNumberCol, -1, suuchiCheckedCell(CellType::integer(1, 99999)));
    vasData->setCellType(kNameCol, -1, CellType::edit(layout.nameBytes));
    vasData->setCellType(kKanaCol, -1, CellType::edit(layout.kanaBytes));
    vasData->setColWidth(kNumberCol, 5);
    vasData->setColWidth(kNameCol, layout.nameWidth);
    vasData->fitColWidth(kNameCol, widest::wide(widest::kName));
    vasData->setColWidth(kKanaCol, layout.kanaWidth);
    setReadingCapture(kNameCol, kKanaCol);
}

bool NumberedNameScreen::funCheck(int row) {
    // The chain stops at the first check that fails, so the search for a duplicate number runs
    // only on a row that passed the other three.
    return checkNumberCell(kNumberCol, row) && checkRequired(kNameCol, row) && checkRequired(kKanaCol, row) &&
           checkDuplicateNumber(row);
}

CellAnswer NumberedNameScreen::editEnded(int col, int row) {
    if (col == kNumberCol) return leaveNumberCheck(col, row, kLargestTypedNumber);
    if (col == kKanaCol) return leaveHalfWidthCheck(col, row);
    // The name is taken as typed; whether it is missing is left to funCheck.
    return CellAnswer::Taken;
}
