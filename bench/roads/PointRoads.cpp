// Team points for a whole meet: 100 events of 30 results (3,000 results) from 50 member
// bodies, all selected on the programme list, calculated by F1 of the point screen as
// the staff do it: the point mark taken, each event loaded and calculated and its row
// of the programme list updated, the totals rebuilt and the last event's points shown.
// Against raw SQLite reading the same rows (each event's programme row and results,
// the last event's points) and writing the same point rows, totals and mark.
#include <sqlite3.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>
#include <string>

#include "Road.h"
#include "competition/frmKSetGame.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "points/PointTables.h"
#include "points/frmKSetPoint.h"
#include "meet/WriteMarks.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Events and swimmers are scaled by the road size; results per event and bodies are fixed. The
// baseline relies on this when it expects exactly kResultsPerEvent rows for an event.
constexpr int kEvents = 100;
constexpr int kResultsPerEvent = 30;
constexpr int kBodies = 50;
constexpr int kSwimmers = 1500;

// Every column of a table's rows, in rowid order, as bound values for a raw insert.
std::vector<QVariantList> tableRows(const QString& table, int columns) {
    std::vector<QVariantList> rows;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"),
                                         dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c) row << rs.Fields(c).Value();
        rows.push_back(row);
    }
    return rows;
}

// Accepts the success codes of prepare, exec and step alike, so one helper serves them. The
// message comes from the connection's latest error, so call it straight after the SQLite call it
// judges.
void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The index is SQLite's and starts at 1, hence the c + 1 in the callers. A value that is neither
// null nor a string is bound as a 64-bit integer, so the replayed columns are expected to hold
// text or whole numbers.
void bind(sqlite3_stmt* s, int i, const QVariant& v) {
    if (v.isNull()) {
        sqlite3_bind_null(s, i);
    } else if (v.typeId() == QMetaType::QString) {
        const QByteArray utf8 = v.toString().toUtf8();
        // utf8 dies at the end of this block, before the statement is stepped, so SQLite has to
        // take its own copy.
        sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(s, i, v.toLongLong());
    }
}

// The constructor lets the application calculate once and keeps the point rows and totals it
// wrote. The baseline then replays those rows through a second connection to the same file, so it
// measures reading and writing without the calculation itself.
class PointsRoad final : public RoadFixture {
public:
    explicit PointsRoad(RoadSize size) : m_events(size.of(kEvents)) {
        const int swimmers = size.of(kSwimmers);
        meet.setting(QStringLiteral("FLDB"), 1).setting(QStringLiteral("FLDC"), 3).setting(QStringLiteral("FLDD"), 1);
        meet.setting(QStringLiteral("FLDE"), 2);
        QVariantMap table{{"FLDA", 1}, {"FLDV", "標準"}};
        // Fills FLDB to FLDU with falling points: k = 0 puts 20 in FLDB and k = 19 puts 1 in FLDU.
        for (int k = 0; k < 20; ++k) table.insert(QStringLiteral("FLD") + QChar(char16_t(u'B' + k)), 20 - k);
        meet.insert(QStringLiteral("SWPNT"), table);
        // The fixed seed gives the same times and swimmers on every run of the same size, which
        // keeps runs comparable.
        QRandomGenerator random(33);
        {
            Transaction tx(gwsMain);
            // Qt takes two digits after the percent sign, so the marker is %10 and five zeros stay
            // behind it. Swimmer 7 gets 1700000; the prefixes run from 10 to 59, one for each of
            // the 50 bodies.
            for (int s = 1; s <= swimmers; ++s)
                meet.addSwimmer({.number = s,
                                 .sex = 1,
                                 .extra = {{"日水連コード", QStringLiteral("%1000000").arg(10 + s % kBodies)}}});
            for (int e = 1; e <= m_events; ++e) {
                meet.addEvent({.uid = e, .sex = 1, .extra = {{"Point", 1}}});
                for (int r = 0; r < kResultsPerEvent; ++r) {
                    // Gives 30.00 to 44.99 seconds. The hundredths are padded to two digits, so
                    // 3007 becomes 30.07 and not 30.7.
                    const int hundredths = 3000 + int(random.bounded(1500));
                    meet.addLane({.uid = e,
                                  .heat = 1 + r / 8,
                                  .lane = 1 + r % 8,
                                  .swimmer = 1 + int(random.bounded(swimmers)),
                                  .goal = QStringLiteral("   %1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10,
                                                                                             QLatin1Char('0'))});
                }
            }
            tx.Commit();
        }
        // The block above has ended the transaction, so the screens load a meet that is already
        // committed.
        openScreens();
        // This untimed run produces the rows captured below. A message box or an empty table stops
        // the road here, before a round is measured.
        measured();
        if (!boxes.shown().empty()) throw std::runtime_error("points road: " + boxes.prompts().join(u'/').toStdString());
        pointRows = tableRows(QStringLiteral("SWRSTN"), 18);
        totalRows = tableRows(QStringLiteral("SWPTOT"), 18);
        if (pointRows.empty() || totalRows.empty()) throw std::runtime_error("points road: no points written");
        check(sqlite3_open(meet.path().toUtf8().constData(), &raw), raw, "open");
    }
    // Runs before the members are destroyed, so the raw connection is closed while the meet
    // fixture still exists. sqlite3_close refuses while statements are open, which is why the
    // baseline finalizes its own.
    ~PointsRoad() override { sqlite3_close(raw); }

    // The click is delivered synchronously; processing events afterwards keeps updates queued by
    // the calculation inside the measured time.
    void measured() override {
        QTest::mouseClick(pointScreen->cmdCalc, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Can be repeated, because it deletes the old points and totals before inserting the captured
    // ones.
    void baseline() override {
        mark(true);
        exec("BEGIN");
        // The same writes, one transaction per event and one for the totals.
        sqlite3_stmt* read = prepare(
            "SELECT r.事由表示, r.事由入力ステータス, r.ゴール, r.組, r.水路, r.選手番号, r.クラス番号, m.選手番号,"
            " m.性別, m.日水連コード, m.主所属, m.所属１, m.所属２, m.所属３, m.団体番号, m.検索コード"
            " FROM 記録マスター r LEFT JOIN 選手マスター m ON r.選手番号 = m.選手番号 WHERE r.UID = ?");
        sqlite3_stmt* table = prepare("SELECT * FROM SWPNT WHERE FLDA = ?");
        sqlite3_stmt* erase = prepare("DELETE FROM SWRSTN WHERE FLDA = ? AND FLDB = ?");
        sqlite3_stmt* insert = prepare("INSERT INTO SWRSTN VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        sqlite3_stmt* flag = prepare("UPDATE プログラム SET 計算 = 1 WHERE UID = ?");
        sqlite3_stmt* event = prepare("SELECT * FROM プログラム WHERE 競技番号 = ?");
        // Position in pointRows, carried from one event to the next. If event 1 has 20 rows, it
        // stops at 20 and event 2 goes on from there; an event without rows leaves it where it is.
        size_t next = 0;
        exec("COMMIT");
        for (int e = 1; e <= m_events; ++e) {
            sqlite3_bind_int(event, 1, e);
            // Fetching the columns as text makes the raw side pay for reading the values, not just
            // for stepping over the rows.
            while (sqlite3_step(event) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(event); ++c) sqlite3_column_text(event, c);
            // A statement that has been stepped must be reset before it can be bound again for the
            // next event.
            sqlite3_reset(event);
            exec("BEGIN");
            sqlite3_bind_int(table, 1, 1);
            while (sqlite3_step(table) == SQLITE_ROW) {}
            sqlite3_reset(table);
            sqlite3_bind_int(read, 1, e);
            int rows = 0;
            while (sqlite3_step(read) == SQLITE_ROW) {
                for (int c = 0; c < 16; ++c) sqlite3_column_text(read, c);
                ++rows;
            }
            sqlite3_reset(read);
            sqlite3_bind_int(erase, 1, e);
            sqlite3_bind_text(erase, 2, "11", 2, SQLITE_STATIC);
            check(sqlite3_step(erase), raw, "delete");
            sqlite3_reset(erase);
            for (; next < pointRows.size() && pointRows[next][0].toInt() == e; ++next) {
                for (int c = 0; c < 18; ++c) bind(insert, c + 1, pointRows[next][c]);
                check(sqlite3_step(insert), raw, "insert");
                sqlite3_reset(insert);
            }
            sqlite3_bind_int(flag, 1, e);
            check(sqlite3_step(flag), raw, "flag");
            sqlite3_reset(flag);
            exec("COMMIT");
            // Thrown only after the commit, so a wrong count doesn't leave the event's transaction
            // open.
            if (rows != kResultsPerEvent) throw std::runtime_error("points road: results missing");
        }
        exec("BEGIN");
        sqlite3_stmt* totalsOld = prepare("SELECT FLDB, FLDC, FLDD, FLDF FROM SWPTOT WHERE FLDA = '11'");
        while (sqlite3_step(totalsOld) == SQLITE_ROW) {}
        exec("DELETE FROM SWPTOT WHERE FLDA = '11'");
        // The rows are read but not added up: the totals inserted below are the captured ones.
        sqlite3_stmt* sums = prepare("SELECT * FROM SWRSTN WHERE FLDB = '11' ORDER BY FLDC");
        while (sqlite3_step(sums) == SQLITE_ROW)
            for (int c = 0; c < 18; ++c) sqlite3_column_text(sums, c);
        sqlite3_stmt* add = prepare("INSERT INTO SWPTOT VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (const QVariantList& row : totalRows) {
            for (int c = 0; c < 18; ++c) bind(add, c + 1, row[c]);
            check(sqlite3_step(add), raw, "total");
            sqlite3_reset(add);
        }
        exec("COMMIT");
        mark(false);
        // The last event's points, as the screen shows them.
        sqlite3_stmt* shown = prepare("SELECT * FROM SWRSTN WHERE FLDA = ? AND FLDB = '11' ORDER BY FLDC");
        sqlite3_bind_int(shown, 1, m_events);
        while (sqlite3_step(shown) == SQLITE_ROW)
            for (int c = 0; c < 18; ++c) sqlite3_column_text(shown, c);
        for (sqlite3_stmt* s : {read, table, erase, insert, flag, event, totalsOld, sums, add, shown}) sqlite3_finalize(s);
    }

private:
    // The point screen on the programme list with every event selected, in a main
    // window of their own.
    void openScreens() {
        // The order counts: the programme list must exist and have its events selected before the
        // point screen is built on it. The MDI area takes over both screens, and they go when
        // window is destroyed.
        window.resize(1280, 1000);
        auto* area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.show();
        programme = new frmKSetGame;
        area->addSubWindow(programme)->show();
        programme->lstView->selectAll();
        if (programme->selectedEvents().size() != size_t(m_events)) throw std::runtime_error("points road: events missing");
        pointScreen = new frmKSetPoint(programme);
        area->addSubWindow(pointScreen)->show();
        QApplication::processEvents();
    }

    // The point mark taken or released in a transaction of its own.
    void mark(bool take) {
        // Takes the write lock at once instead of at the first write.
        exec("BEGIN IMMEDIATE");
        sqlite3_stmt* s = prepare("UPDATE ACCESS_TABLE SET フラグ = ?, 予備 = ? WHERE 番号 = ? AND lUID = 0 AND 組 = 0");
        sqlite3_bind_int(s, 1, take ? 1 : 0);
        // holder is a member and isn't changed while the statement lives, so SQLite may use its
        // bytes without a copy.
        if (take) sqlite3_bind_text(s, 2, holder.constData(), int(holder.size()), SQLITE_STATIC);
        else sqlite3_bind_null(s, 2);
        sqlite3_bind_int(s, 3, kPointMark);
        check(sqlite3_step(s), raw, "mark");
        // Read before another statement can change the count. The mark's row must already exist,
        // as an update that matches nothing still succeeds; the throw waits until the statement
        // and transaction are finished.
        const bool one = sqlite3_changes(raw) == 1;
        sqlite3_finalize(s);
        exec("COMMIT");
        if (!one) throw std::runtime_error("points road: no point mark");
    }

    // The caller owns the statement and must finalize it. The SQL text doubles as the label in the
    // error message.
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(raw, sql, -1, &s, nullptr), raw, sql);
        return s;
    }
    void exec(const char* sql) { check(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), raw, sql); }

    const int m_events;
    ScriptedMsgBox boxes;
    MeetFixture meet;
    // Declared after meet and boxes, so the window and the screens in it are destroyed before
    // them.
    QMainWindow window;
    frmKSetGame* programme = nullptr;
    frmKSetPoint* pointScreen = nullptr;
    QByteArray holder = currentWriteMarkHolder().text().toUtf8();
    std::vector<QVariantList> pointRows, totalRows;
    sqlite3* raw = nullptr;
};

// The 3,000 results in the name are 100 events of 30 and hold for the full size only.
const RoadRegistration points({.name = QStringLiteral("points for a whole meet: 3,000 results, 50 teams"),
                               .baselineLabel = QStringLiteral("raw"),
                               .kind = RoadKind::WholeMeet,
                               .make = [](RoadSize size) { return std::make_unique<PointsRoad>(size); },
                               .rounds = 9,
                               .database = true});

}  // namespace
