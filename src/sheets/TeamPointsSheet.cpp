/*
 * Turns the point totals stored in SWPTOT into the rows of a points sheet. buildPointsSheet reads
 * the class names and all totals of the calculation key, groups the totals by class and sex slot,
 * and lets rankPointBlock choose and rank the entries of each group before writing them. A DbError
 * on the way ends up as text in the returned sheet, and blocks placed before it stay there.
 */
#include "sheets/TeamPointsSheet.h"

#include <QHash>

#include <map>
#include <optional>

#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "points/UnitCode.h"
#include "meet/GameSetting.h"
#include "sheets/Pointsub.h"

namespace {

constexpr int kBlockRows = 3;
// Tested before a block is placed. The first page takes 13 blocks, because 36 rows are not yet
// over the limit and 39 are; the count restarts at 1, so later pages take 12.
constexpr int kPageRows = 36;

// Points compare as numbers; a text that is no number compares as text.
bool samePoints(const QString& a, const QString& b) {
    const std::optional<double> x = pointValue(a), y = pointValue(b);
    // Numbers are compared in tenths: 12.04 and 12.0 both round to 120 and tie.
    if (x && y) return qRound64(*x * 10) == qRound64(*y * 10);
    return a == b;
}

QString sexCaption(int slot) {
    return slot == 1 ? QStringLiteral("男子") : slot == 2 ? QStringLiteral("女子") : QStringLiteral("総合");
}

}  // namespace

// Needs equal points next to each other, since each total is compared only with the one before it.
// For 3 places and points 50, 40, 30, 30, 30, 20 the ranks are 1, 2, 3, 3, 3; the 20 ends the
// loop, and the three entries of rank 3 become one cell "※同3チーム" in third place.
std::vector<PointEntry> rankPointBlock(const std::vector<PointTotal>& totals, int places,
                                       const std::function<QString(const QString&)>& nameOf) {
    std::vector<PointEntry> kept;
    int rank = 0, tieCount = 1;
    std::optional<QString> previous;
    for (const PointTotal& total : totals) {
        const int n = int(kept.size()) + 1;
        const QString points = total.points.trimmed();
        const bool same = previous && samePoints(points, *previous);
        if (same) {
            ++tieCount;
        } else {
            rank = n;
            tieCount = 1;
        }
        // Past the last place only a total that ties with its predecessor is kept, so an
        // overrunning group is counted to its end.
        if (n > places && !same) break;
        kept.push_back({rank, nameOf(total.unit), points, tieCount});
        previous = points;
    }
    const int count = int(kept.size());
    if (count > places && kept.back().tieCount > 1) {
        // The group began within the places, so its rank is also the position of its first entry.
        // That entry still has a tieCount of 1, which keeps the tie note off the collapsed cell.
        const int k = kept.back().rank;
        kept[size_t(k - 1)].name = QStringLiteral("※同%1チーム").arg(kept.back().tieCount);
        kept.resize(size_t(k));
    }
    return kept;
}

BuiltSheet buildPointsSheet(const ResultsListSelection& selection, const GameSetting& gs) {
    BuiltSheet sheet(11);
    if (!selection.points) {
        // Even an unbuilt sheet closes one page.
        sheet.pageEnds.push_back(sheet.rowCount());
        return sheet;
    }
    sheet.built = true;
    int nextRow = 1, pageRows = 0;
    try {
        std::map<int, QString> classNames;
        {
            Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス"), dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                classNames.emplace(rs.value(QStringLiteral("番号")).toInt(),
                                   rs.value(QStringLiteral("クラス名称")).toString().trimmed());
        }
        // Every total of the key at once, in block order; points highest first as numbers.
        std::map<std::pair<int, int>, std::vector<PointTotal>> blocks;
        {
            // Class 0 sorts first. The cast orders the points text as numbers, so 100 comes before
            // 99, and rankPointBlock relies on that order.
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT FLDB, FLDC, FLDD, FLDE FROM SWPTOT WHERE FLDA = ? AND FLDD BETWEEN 0 AND 99"
                               " AND FLDC IN ('1', '2', '3')"
                               " ORDER BY FLDD, FLDC, CAST(TRIM(FLDE) AS REAL) DESC, FLDF ASC"),
                {gs.sCalcKey}, dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                blocks[{rs.value(QStringLiteral("FLDD")).toInt(), rs.value(QStringLiteral("FLDC")).toString().toInt()}]
                    .push_back({unitCodeText(rs.value(QStringLiteral("FLDB")).toString()),
                                rs.value(QStringLiteral("FLDE")).toString()});
        }
        // A unit can occur in several blocks; its name is looked up once and then reused.
        QHash<QString, QString> names;
        auto nameOf = [&](const QString& unit) {
            auto it = names.find(unit);
            if (it == names.end()) it = names.insert(unit, subGetUnitName(gs.sCalcKey, unit).trimmed());
            return *it;
        };
        for (const auto& [key, totals] : blocks) {
            const auto [classNo, slot] = key;
            QString className = QStringLiteral("総合");
            if (classNo != 0) {
                const auto it = classNames.find(classNo);
                // A class that has totals but no row in クラス stops the whole build.
                if (it == classNames.end()) throw DbError::make(3021);
                className = it->second;
            }
            const std::vector<PointEntry> entries = rankPointBlock(totals, selection.places, nameOf);
            if (pageRows > kPageRows) {
                sheet.pageEnds.push_back(sheet.rowCount());
                pageRows = 1;
            }
            const int r = nextRow;
            sheet.setRowCount(r + 2);
            for (size_t p = 0; p < entries.size(); ++p) {
                // Column 1 holds the captions, so the first entry goes to column 2.
                const int col = int(p) + 2;
                sheet.set(col, r, entries[p].name);
                sheet.set(col, r + 1, entries[p].points);
                // The first entry of a tie has a tieCount of 1, so the note appears from the
                // second tied entry on.
                if (entries[p].tieCount > 1) sheet.set(col, r + 2, QStringLiteral("（同%1位）").arg(entries[p].rank));
            }
            sheet.set(1, r, className);
            sheet.set(1, r + 1, sexCaption(slot));
            sheet.col1Left.insert(r);
            sheet.col1Right.insert(r + 1);
            sheet.blockEnds.push_back(r + 2);
            nextRow += kBlockRows;
            pageRows += kBlockRows;
        }
    } catch (const DbError& e) {
        sheet.error = QStringLiteral("[Set_Tokuten:%1]%2").arg(e.number()).arg(e.description());
    }
    // Runs after an error too, so the last page is closed in either case.
    sheet.pageEnds.push_back(sheet.rowCount());
    return sheet;
}
