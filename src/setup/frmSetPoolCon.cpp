/*
 * Shows the pool observations in a single grid on top of MasterGridScreen, which is handed the
 * table, the columns, the order and the write mark. Three hooks add what is special here:
 * prepareCheck fetches the first and last day of the meet, funCheck tests a row against them and
 * against the other rows, and rowChanged fills in a missing day. The period is shared through
 * m_firstDay and m_lastDay, so it has to be read before a row is checked.
 */
#include "setup/frmSetPoolCon.h"

#include "common/MeetAccess.h"
#include "common/WidestTexts.h"
#include "meet/StoredDate.h"
#include "meet/TypedCells.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/PoolConditionRules.h"

namespace {

MasterGridTable poolConditionTable() {
    MasterGridTable t;
    t.table = QStringLiteral("プールコンディション");
    t.keyColumn = QStringLiteral("lUID");
    // The captions and cell types set in the constructor go by position, so they must keep this
    // order.
    t.columns = {QStringLiteral("日付"), QStringLiteral("時刻"), QStringLiteral("天気"),
                 QStringLiteral("室温"), QStringLiteral("水温"), QStringLiteral("湿度")};
    t.orderBy = QStringLiteral(" ORDER BY storeddate(日付), 時刻");
    t.writeMark = 1012;
    t.savedMessage = QStringLiteral("設定内容を保存しました");
    return t;
}

}  // namespace

frmSetPoolCon::frmSetPoolCon(QWidget* parent) : MasterGridScreen(poolConditionTable(), parent) {
    setObjectName(QStringLiteral("frmSetPoolCon"));
    setWindowTitle(QStringLiteral("ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ"));
    const QStringList headers{QStringLiteral("日付"),    QStringLiteral("時刻"),    QStringLiteral("天気"),
                              QStringLiteral("室温(℃)"), QStringLiteral("水温(℃)"), QStringLiteral("湿度(%)")};
    for (int c = 1; c <= headers.size(); ++c) vasData->setText(c, 0, headers[c - 1]);
    vasData->setCellType(kPoolDate, -1, typedDateCell(QDate(1990, 1, 1), QDate(2100, 12, 31)));
    vasData->setCellType(kPoolTime, -1, typedTimeOfDayCell());
    vasData->setCellType(kPoolWeather, -1,
                         CellType::comboBox({QStringLiteral("快晴"), QStringLiteral("晴れ"), QStringLiteral("曇り"),
                                             QStringLiteral("小雨"), QStringLiteral("雨"), QStringLiteral("雪")}));
    for (int c = kPoolAir; c <= kPoolHumidity; ++c) {
        vasData->setCellType(c, -1, CellType::floating(0.0, 99.9, 1));
        vasData->setColWidth(c, 6);
    }
    vasData->setColWidth(kPoolTime, 5);
    vasData->fitColWidth(kPoolTime, widest::clock());
    vasData->setColWidth(kPoolWeather, 9.62);
    resize(400, 400);  // 6000 x 6000 twips
    Form_Load();
}

bool frmSetPoolCon::prepareCheck() {
    QVariant first;
    QVariant last;
    if (!funTaikaiGetValue(QStringLiteral("始期間"), first)) return false;
    if (!funTaikaiGetValue(QStringLiteral("終期間"), last)) return false;
    m_firstDay = first.toString();
    m_lastDay = last.toString();
    return true;
}

bool frmSetPoolCon::funCheck(int row) {
    QStringList cells;
    QStringList headers;
    for (int c = kPoolDate; c <= kPoolHumidity; ++c) {
        cells << vasData->text(c, row);
        headers << vasData->text(c, 0);
    }
    const RowProblem problem = checkPoolConditionRow(cells, headers, m_firstDay, m_lastDay);
    // The check can put "0" into cells for an empty temperature or humidity. That zero is carried
    // into the grid before the result is looked at, so it stays even when the row is refused.
    for (int c = kPoolAir; c <= kPoolHumidity; ++c)
        if (isBlank(c, row) && cells[c - 1] == QStringLiteral("0")) vasData->setValue(c, row, 0.0);
    if (problem) {
        warnCell(problem.message, problem.col, row);
        return false;
    }
    // Only rows still in the log count: a deleted row leaves the table at this save.
    std::vector<std::pair<QString, QString>> rows;
    std::vector<bool> skip;
    for (int r = 1; r <= vasData->dataRowCount(); ++r) {
        rows.emplace_back(vasData->text(kPoolDate, r), vasData->text(kPoolTime, r));
        // Hidden rows are pushed too and only marked, so that positions stay in step with the
        // grid: grid row 3 is rows[2].
        skip.push_back(vasData->rowHidden(r));
    }
    if (const int same = findSameDayAndTime(rows, skip, row - 1)) {
        warnCell(sameDayAndTimeText(same), kPoolDate, row);
        return false;
    }
    return true;
}

// An entry in another column of a row without a day gives that row the first day of the meet; a
// day already there is kept. If the period cannot be read, the day stays blank and the entry is
// taken all the same.
CellAnswer frmSetPoolCon::rowChanged(int col, int row) {
    if (col == kPoolDate || !isBlank(kPoolDate, row)) return CellAnswer::Taken;
    QVariant first;
    if (funTaikaiGetValue(QStringLiteral("始期間"), first)) vasData->setText(kPoolDate, row, storedDateText(first.toString()));
    return CellAnswer::Taken;
}
