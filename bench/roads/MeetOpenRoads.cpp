// Meet open: the whole 大会選択 action the staff wait for, from the meet list of the
// main window (F1 with the meet chosen) until the main window shows the meet: the file
// opened as the current meet, its structure checked (and its write-mark table), the
// meet settings read, the programme list filled, the menus enabled and the list
// closed. Against a raw open of the file that reads the same: every checked table's
// column names, the write-mark table's key, the settings row's class flag and the
// programme list's columns with the class names. On a meet of 150 events, and on a large one that has 5,000 swimmers
// and 20,000 entries and results besides (neither side reads those, so its time must
// not grow with them).
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RawMeet.h"
#include "Road.h"
#include "common/Cp932.h"
#include "common/MeetSchema.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "shell/MeetDatabase.h"
#include "shell/ProgramScreens.h"
#include "shell/frmInit.h"
#include "shell/frmMain.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr int kEvents = 150;
constexpr int kClasses = 5;

struct MeetSize {
    int swimmers = 0;
    int rows = 0;  // entries, and result rows as many
};

void fillMeet(MeetFixture& meet, const MeetSize& size) {
    meet.setting(QStringLiteral("クラス分け"), true);
    Transaction tx(gwsMain);
    for (int c = 1; c <= kClasses; ++c) meet.addClass({.number = c, .name = QStringLiteral("クラス%1").arg(c)});
    const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
    for (int e = 1; e <= kEvents; ++e)
        meet.addEvent({.uid = e,
                       .sex = 1 + e % 2,
                       .stroke = strokes[e % strokes.size()],
                       .round = e % 3 ? QStringLiteral("予選") : QStringLiteral("決勝"),
                       .classNo = 1 + e % kClasses,
                       .heats = 1 + e % 8});
    for (int n = 1; n <= size.swimmers; ++n)
        gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属１, 所属名称１)"
                                       " VALUES (?, ?, ?, ?, 1, 'テストクラブ')"),
                        {n, 1 + n % 2, QStringLiteral("選手%1").arg(n), QStringLiteral("センシュ%1").arg(n)});
    for (int r = 0; r < size.rows; ++r) {
        const int uid = 1 + r % kEvents;
        gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, エントリータイム)"
                                       " VALUES (?, 1, '自由形', ' 100m', '  1:02.34')"),
                        {1 + r % size.swimmers});
        gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, ゴール, ラップ１)"
                                       " VALUES (?, ?, ?, ?, ?, '  1:02.34', ?)"),
                        {uid, 1 + (r / kEvents) / 10, 1 + (r / kEvents) % 10, uid, 1 + r % size.swimmers,
                         QStringLiteral("   31.20 ").repeated(20)});
    }
    tx.Commit();
}

void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string("raw ") + what + ": " + sqlite3_errmsg(db));
}

// Every column of a statement's rows read as text; the number of rows.
int readRows(sqlite3* db, const char* sql, const std::string& value = std::string()) {
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db, sql);
    if (!value.empty()) sqlite3_bind_text(s, 1, value.data(), int(value.size()), SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) sqlite3_column_text(s, c);
        ++rows;
    }
    sqlite3_finalize(s);
    return rows;
}

class MeetSelection final : public RoadFixture {
public:
    explicit MeetSelection(const MeetSize& size) {
        fillMeet(m_meet, size);
        for (const schema::Table* t : schema::templateTables()) m_checkedTables.push_back(t->name.toStdString());
        closeMeet();
        // The meet list of the program folder lists the meet's folder.
        QFile ini(m_meet.folder().file(QStringLiteral("ReviVor5.ini")));
        if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write ReviVor5.ini");
        ini.write(cp932::encode(QStringLiteral("[Path]\r\nDatabase=") + QFileInfo(m_meet.path()).absolutePath() +
                                QStringLiteral("\r\n")));
        ini.close();
        registerProgramScreens();
        m_main = std::make_unique<frmMain>();
        m_main->show();
        m_main->activateWindow();
        if (!QTest::qWaitForWindowActive(m_main.get())) throw std::runtime_error("the main window is not active");
    }
    ~MeetSelection() override {
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The meet list up again, the meet chosen in it.
    void prepare(bool measured) override {
        if (!measured) return;
        if (m_main->meetMenusEnabled()) m_main->mnuMenuInit_Click();
        auto* list = qobject_cast<frmInit*>(m_main->findForm(QStringLiteral("frmInit")));
        if (!list || list->lstList->count() != 1) throw std::runtime_error("the meet list does not show the meet");
        list->lstList->setCurrentRow(0);
        list->lstList->setFocus();
        m_list = list;
    }

    void measured() override {
        QTest::keyClick(m_list->lstList, Qt::Key_F1);
        QApplication::processEvents();
        if (!m_main->meetMenusEnabled() || !m_boxes.shown().empty())
            throw std::runtime_error("the meet was not opened: " + m_boxes.prompts().join(u'/').toStdString());
    }

    void baseline() override {
        sqlite3* db = nullptr;
        const QByteArray path = m_meet.path().toUtf8();
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("raw open failed");
        check(sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), db, "synchronous");
        const size_t names = columnNameBytes(db, m_checkedTables);
        readRows(db, "SELECT name, \"unique\" FROM pragma_index_list('ACCESS_TABLE')");
        readRows(db, "SELECT クラス分け FROM 大会設定");
        const int events = readRows(db,
                                    "SELECT プログラム.競技番号, プログラム.性別, プログラム.種目, プログラム.距離,"
                                    " プログラム.予決, プログラム.組, クラス.クラス名称 FROM プログラム LEFT JOIN クラス"
                                    " ON プログラム.クラス番号 = クラス.番号 ORDER BY プログラム.競技番号, プログラム.UID");
        sqlite3_close(db);
        if (names == 0 || events != kEvents) throw std::runtime_error("the raw open read too little");
    }

private:
    ScopedProgramState m_state;
    ScriptedMsgBox m_boxes;
    MeetFixture m_meet;
    std::vector<std::string> m_checkedTables;
    std::unique_ptr<frmMain> m_main;
    frmInit* m_list = nullptr;
};

const RoadRegistration meetOpen({.name = QStringLiteral("meet open"),
                                 .baselineLabel = QStringLiteral("raw"),
                                 .kind = RoadKind::Screen,
                                 .make = [](RoadSize) { return std::make_unique<MeetSelection>(MeetSize{}); },
                                 .rounds = 25,
                                 .database = true});
const RoadRegistration meetOpenLarge({.name = QStringLiteral("meet open, large"),
                                      .baselineLabel = QStringLiteral("raw"),
                                      .kind = RoadKind::Screen,
                                      .make = [](RoadSize) { return std::make_unique<MeetSelection>(MeetSize{5000, 20000}); },
                                      .rounds = 25,
                                      .database = true});

}  // namespace
