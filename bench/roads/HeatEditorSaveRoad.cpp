// Heat editor save: a heat of ten lanes with times, laps and marks saved through the
// heat editor's own save (the check of the grid, then, in one transaction, the lanes
// read again and compared with what the editor loaded, and every column the editor
// keeps written for each changed lane), against the same rows written through the raw
// SQLite C API with the same synchronous=FULL. A save must not write over another
// writer's change unseen, so the raw side, too, reads its lanes' rows (every column)
// inside its transaction and compares them with what it wrote last before it writes.
// Each side saves the other of two sets of times than its save before, the editor's
// typed into the grid before the save is timed, so every save changes every row. The
// raw side writes the rows of a twin heat (the same lanes of another event), so that
// neither side's writes are another writer's change to the other side's heat.
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RawMeet.h"
#include "Road.h"
#include "competition/CompetitionScreens.h"
#include "competition/frmKSetGame.h"
#include "competition/frmKSetOrder.h"
#include "platform/db/DbLayer.h"
#include "platform/grid/SpreadGrid.h"
#include "shell/frmMain.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr int kUid = 1;
constexpr int kTwinUid = 2;  // the raw side's heat

// The columns the editor's save writes, read back to give the raw save the same values.
const char* const kWritten[] = {
    "競技番号", "選手番号", "第１泳者", "第２泳者", "第３泳者", "第４泳者", "事由入力ステータス", "棄権印刷マーク",
    "棄権電光マーク", "事由表示", "ゴール", "引継タイム１", "中間記録", "新記録印刷マーク", "エントリータイム", "予選タイム",
    "失格泳者", "ラップ１", "ラップ２", "ラップ３", "中間新記録マーク", "引継タイム２", "引継タイム３", "予備",
    "リアクション", "引継ぎ１", "引継ぎ２", "引継ぎ３", "LapCount", "事由予備", "資格級", "標準１", "標準２", "標準３",
    "標準４", "標準５", "中間標準１", "中間標準２", "中間標準３", "中間標準４", "中間標準５", "新記録電光マーク"};

struct RawCell {
    bool isText = false;
    qint64 number = 0;
    std::string text;
};

class HeatEditorSave final : public RoadFixture {
public:
    HeatEditorSave() {
        m_meet.setting(QStringLiteral("使用水路タイム決勝"), 10);
        for (int uid : {kUid, kTwinUid})
            m_meet.addEvent({.uid = uid, .sex = 1, .distance = QStringLiteral(" 400m"), .round = QStringLiteral("タイム決勝")});
        for (int lane = 1; lane <= 10; ++lane) {
            m_meet.addSwimmer({.number = 100 + lane, .name = QStringLiteral("選手%1").arg(lane)});
            for (int uid : {kUid, kTwinUid}) m_meet.addLane({.uid = uid, .heat = 1, .lane = lane, .swimmer = 100 + lane});
        }
        m_meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 0}, {"記録名称番号", 6}, {"性別", 1}, {"種目", "自由形"},
                                                 {"距離", " 400m"}, {"記録", " 4:00.00"}});
        registerCompetitionScreens();
        m_main = std::make_unique<frmMain>();
        m_main->show();
        if (QWidget* list = m_main->findForm(QStringLiteral("frmInit"))) m_main->closeForm(list);
        m_main->GetMenuSet(true);
        m_main->runMenuItem(QStringLiteral("mnuKSetGame"));
        auto* hub = qobject_cast<frmKSetGame*>(m_main->findForm(QStringLiteral("frmKSetGame")));
        if (!hub) throw std::runtime_error("no programme list");
        hub->lstView->setCurrentItem(hub->lstView->topLevelItem(0));
        QTest::keyClick(hub->lstView, Qt::Key_F2);
        m_editor = frmKSetOrder::goOrderForm();
        if (!m_editor || m_editor->vasData->maxRows() != 10) throw std::runtime_error("no heat editor");
        // Each set saved once through the editor, read back for the raw save.
        for (int set = 0; set < 2; ++set) {
            prepare(true);
            measured();
            m_raw[size_t(m_stored)] = storedRows();
        }
        QStringList sets, columns;
        for (const char* c : kWritten) {
            sets << QStringLiteral("\"%1\" = ?").arg(QString::fromUtf8(c));
            columns << QStringLiteral("\"%1\"").arg(QString::fromUtf8(c));
        }
        m_rawUpdate = QStringLiteral("UPDATE 記録マスター SET %1 WHERE UID = ? AND 組 = 1 AND 水路 = ?")
                          .arg(sets.join(QStringLiteral(", ")))
                          .toStdString();
        // The columns written come first in the raw side's read, the others after them.
        m_rawRead = QStringLiteral("SELECT 水路, %1, * FROM 記録マスター WHERE UID = ? AND 組 = 1 AND 水路 BETWEEN 1 AND 10")
                        .arg(columns.join(QStringLiteral(", ")))
                        .toStdString();
        // The twin heat holds what the editor's heat holds now.
        m_rawMeet.exec(QStringLiteral("UPDATE 記録マスター AS t SET (%1) = (SELECT %1 FROM 記録マスター AS s"
                                      " WHERE s.UID = %2 AND s.組 = 1 AND s.水路 = t.水路) WHERE t.UID = %3 AND t.組 = 1")
                           .arg(columns.join(QStringLiteral(", ")))
                           .arg(kUid)
                           .arg(kTwinUid)
                           .toUtf8()
                           .constData());
        m_rawStored = m_stored;
    }
    ~HeatEditorSave() override {
        if (m_editor) m_editor->LetUPD(false);
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The other set of times typed into the grid, as the operator does before saving.
    void prepare(bool measured) override {
        if (!measured) return;
        const int set = 1 - m_stored;
        SpreadGrid* grid = m_editor->vasData;
        for (int lane = 1; lane <= 10; ++lane) {
            for (int lap = 1; lap <= 16; ++lap)
                grid->setText(12 + lap, lane, QStringLiteral("%1:%2.%3")
                                                  .arg(lap / 4)
                                                  .arg(10 + lap * 3 % 50)
                                                  .arg((lane * 7 + set) % 100, 2, 10, QChar(u'0')));
            grid->setText(8, lane, grid->text(28, lane));
        }
        m_editor->LetUPD(true);
    }

    void measured() override {
        if (!m_editor->Exit_SaveData()) throw std::runtime_error("the editor did not save");
        if (!m_boxes.shown().empty()) throw std::runtime_error("heat editor: " + m_boxes.prompts().join(u'/').toStdString());
        m_stored = 1 - m_stored;
    }

    void baseline() override {
        const auto& before = m_raw[size_t(m_rawStored)];
        m_rawStored = 1 - m_rawStored;
        const auto& rows = m_raw[size_t(m_rawStored)];
        sqlite3* db = m_rawMeet.db();
        sqlite3_stmt* read = m_rawMeet.kept(m_rawRead);
        sqlite3_stmt* update = nullptr;
        if (sqlite3_prepare_v2(db, m_rawUpdate.c_str(), int(m_rawUpdate.size()), &update, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("raw prepare: ") + sqlite3_errmsg(db));
        m_rawMeet.exec("BEGIN IMMEDIATE");
        // The lanes as stored, every column read, compared with what the last save wrote.
        sqlite3_bind_int(read, 1, kTwinUid);
        int lanesRead = 0;
        while (sqlite3_step(read) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(read);
            for (int c = 1 + int(std::size(kWritten)); c < columns; ++c) sqlite3_column_text(read, c);
            const int lane = sqlite3_column_int(read, 0);
            if (lane < 1 || lane > 10 || !sameRow(read, before[size_t(lane - 1)]))
                throw std::runtime_error("raw: the twin heat was changed by another writer");
            ++lanesRead;
        }
        sqlite3_reset(read);
        if (lanesRead != 10) throw std::runtime_error("raw: the twin heat misses lanes");
        for (int lane = 1; lane <= 10; ++lane) {
            int i = 1;
            for (const RawCell& v : rows[size_t(lane - 1)]) {
                if (v.isText) sqlite3_bind_text(update, i++, v.text.data(), int(v.text.size()), SQLITE_STATIC);
                else sqlite3_bind_int64(update, i++, v.number);
            }
            sqlite3_bind_int(update, i++, kTwinUid);
            sqlite3_bind_int(update, i++, lane);
            if (sqlite3_step(update) != SQLITE_DONE) throw std::runtime_error("raw update failed");
            sqlite3_reset(update);
        }
        m_rawMeet.exec("COMMIT");
        sqlite3_finalize(update);
    }

private:
    // Whether the written columns of the read row (from column 1 on) hold `row`.
    static bool sameRow(sqlite3_stmt* read, const std::vector<RawCell>& row) {
        for (size_t i = 0; i < row.size(); ++i) {
            const int c = int(i) + 1;
            if (row[i].isText) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, c));
                if (!text || row[i].text.compare(0, std::string::npos, text, size_t(sqlite3_column_bytes(read, c))) != 0)
                    return false;
            } else if (sqlite3_column_int64(read, c) != row[i].number) {
                return false;
            }
        }
        return true;
    }

    std::vector<std::vector<RawCell>> storedRows() {
        std::vector<std::vector<RawCell>> rows;
        for (int lane = 1; lane <= 10; ++lane) {
            Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = 1 AND 水路 = ?"),
                                                 {kUid, lane}, dbOpenSnapshot);
            std::vector<RawCell> row;
            for (const char* c : kWritten) {
                const QVariant v = rs.value(QString::fromUtf8(c));
                RawCell cell;
                cell.isText = v.typeId() == QMetaType::QString;
                if (cell.isText) cell.text = v.toString().toStdString();
                else cell.number = v.toLongLong();
                row.push_back(cell);
            }
            rows.push_back(row);
        }
        return rows;
    }

    ScopedProgramState m_state;
    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
    std::unique_ptr<frmMain> m_main;
    frmKSetOrder* m_editor = nullptr;
    int m_stored = 1;  // the set of times the editor's heat holds now; every save writes the other
    int m_rawStored = 1;  // the same of the twin heat
    std::array<std::vector<std::vector<RawCell>>, 2> m_raw;
    RawMeet m_rawMeet{m_meet.path()};
    std::string m_rawUpdate;
    std::string m_rawRead;
};

const RoadRegistration heatEditorSave({.name = QStringLiteral("heat editor save"),
                                       .baselineLabel = QStringLiteral("raw"),
                                       .kind = RoadKind::Key,
                                       .make = [](RoadSize) { return std::make_unique<HeatEditorSave>(); },
                                       .rounds = 25,
                                       .database = true});

}  // namespace
