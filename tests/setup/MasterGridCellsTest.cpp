// The cells of the master grids as the operator meets them: a stored name longer than
// what its cell lets one type, opened and committed untouched, and letters typed into a
// number cell, on every such column of the settings screens.
#include <QApplication>
#include <functional>

#include "ScreenHost.h"
#include "SetupMeet.h"
#include "TwoTerminalMeet.h"
#include "platform/db/MeetConnection.h"
#include "setup/frmMasDantai.h"
#include "setup/frmMasNewRec.h"
#include "setup/frmMasShozoku.h"
#include "setup/frmMasTeam.h"
#include "setup/frmSetClass.h"
#include "setup/frmSetNew.h"
#include "setup/frmSetPoolCon.h"

using namespace gridtest;

namespace {

const QString kLongName = QStringLiteral("江東区水泳連盟");  // 14 bytes
const QString kSavedTexts[] = {QStringLiteral("入力内容を保存しました"), QStringLiteral("設定内容を保存しました")};

// A screen of the test: how it is made, its grid, and the table it stores.
struct Screen {
    const char* name;
    std::function<QWidget*()> make;
    const char* grid;
    const char* table;
};

const Screen kDantai{"地域団体名登録", [] { return new frmMasDantai; }, "vasData", "団体"};
const Screen kShozoku{"所属名登録", [] { return new frmMasShozoku; }, "vasData", "所属"};
const Screen kTeam{"ﾘﾚｰﾁｰﾑ登録", [] { return new frmMasTeam; }, "vasData", "チームマスター"};
const Screen kNewRec{"新記録登録", [] { return new frmMasNewRec; }, "vasNew", "新記録"};
const Screen kClass{"ｸﾗｽ設定", [] { return new frmSetClass; }, "vasData", "クラス"};
const Screen kKinds{"新記録名称", [] { return new frmSetNew; }, "vasData", "新記録名称"};
const Screen kPool{"ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ", [] { return new frmSetPoolCon; }, "vasData", "プールコンディション"};

// Rows as other programs store them: names and readings longer than the cells let one type.
const char* const kStoredRows[] = {
    "INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (1, '江東区水泳連盟', 'ｺｳﾄｳｸｽｲｴｲﾚﾝﾒｲ')",
    "INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (1, '江東区水泳連盟スイミングクラブ', 'コウトウクスイエイ')",
    "INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 学校, 性別, 種目, 距離, 加盟団体番号, クラス番号, "
    "エントリータイム, 登録団体, 不参加, オープン, ポイント対象外) VALUES (1, '江東区水泳連盟Ａ', 'コウトウクスイエイ', "
    "'一般', 1, 'リレー', ' 200m', 0, 0, ' 1:50.00', '0', 0, 0, 0)",
    "INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場) VALUES "
    "(0, 1, 1, '自由形', '  50m', '   30.00', '2023/05/05', '江東区水泳連盟江東区水泳連盟江東区水泳連盟江東区水泳連盟江東区水泳連盟', "
    "'江東区水泳連盟江東区水泳連盟江東区水泳連盟江東区水泳連盟江東区水泳連盟', "
    "'江東区水泳連盟江東区水泳連盟江東区水泳連盟江東区水泳連盟江東区水泳連盟')",
    "INSERT INTO クラス (番号, クラス名称, カナ, 始生年月日, 終生年月日, 始学校, 始学年, 終学校, 終学年, 始年齢, 終年齢) "
    "VALUES (1, '江東区水泳連盟江東区水泳連盟江東区水泳連盟江東区水泳連盟江東区水泳連盟', 'ｺｳﾄｳｸｽｲｴｲﾚﾝﾒｲｸﾗﾌﾞ', '', '', '', 0, "
    "'', 0, 12, 15)",
    "DELETE FROM 新記録名称",
    "INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象) VALUES (0, 1, '大会記録会', 'GRX', '0'), "
    "(100, 1, '標準１', 'Q1', '0'), (200, 2, '標準２', 'Q2', '0'), (300, 3, '標準３', 'Q3', '0'), "
    "(400, 4, '標準４', 'Q4', '0'), (500, 5, '標準５', 'Q5', '0')",
    "INSERT INTO プールコンディション (lUID, 日付, 時刻, 天気, 室温, 水温, 湿度) VALUES "
    "(1, '2024/07/01', '10:00', '晴れ', 30, 26.8, 65)",
};

class MasterGridCellsTest : public MeetTest {
protected:
    void SetUp() override {
        MeetTest::SetUp();
        exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/03'"));
        for (const char* row : kStoredRows) exec(QString::fromUtf8(row));
    }

    SpreadGrid& open(const Screen& s) {
        form = host.open(s.make());
        grid = form->findChild<SpreadGrid*>(QString::fromUtf8(s.grid));
        EXPECT_NE(grid, nullptr);
        return *grid;
    }
    bool changed() {
        bool upd = true;
        QMetaObject::invokeMethod(form, "GetUPD", Qt::DirectConnection, Q_RETURN_ARG(bool, upd));
        return upd;
    }
    // Every stored row of the table, as text.
    QStringList storedRows(const Screen& s) {
        QStringList out;
        Recordset rs = one().db().OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(s.table),
                                                dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i).Value();
                r << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }
    void pressF5() {
        QTest::keyClick(keyTarget(*grid), Qt::Key_F5);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    ScreenHost host;
    QWidget* form = nullptr;
    SpreadGrid* grid = nullptr;
};

}  // namespace

// Opened (by a double click or F2) and committed (by Enter or F5) untouched, a stored
// value longer than its cell's limit changes nothing: the cell shows it whole, the editor
// closes on Enter, the save counts no change and the table keeps it.
TEST_F(MasterGridCellsTest, AStoredValueLongerThanItsCellIsKeptWhenCommittedUntouched) {
    struct Case {
        const Screen& screen;
        int col;
        int row;
        QString stored;
    };
    const QString longRecord = kLongName.repeated(5);  // 70 bytes in a cell of 60
    const Case cases[] = {
        {kDantai, 2, 1, kLongName},                                          // 団体名: 6 bytes
        {kDantai, 3, 1, QStringLiteral("ｺｳﾄｳｸｽｲｴｲﾚﾝﾒｲ")},                    // カナ: 12 bytes
        {kShozoku, 2, 1, QStringLiteral("江東区水泳連盟スイミングクラブ")},  // 所属名: 16 bytes
        {kShozoku, 3, 1, QStringLiteral("コウトウクスイエイ")},              // ヨミガナ: 16 bytes
        {kTeam, frmMasTeam::kName, 1, QStringLiteral("江東区水泳連盟Ａ")},   // チーム名: 14 bytes
        {kTeam, frmMasTeam::kKana, 1, QStringLiteral("コウトウクスイエイ")},  // カナ: 14 bytes
        {kNewRec, 5, 1, longRecord},                                         // 記録保持者: 60 bytes
        {kNewRec, 6, 1, longRecord},                                         // 所属
        {kNewRec, 7, 1, longRecord},                                         // 会場
        {kClass, 2, 1, longRecord},                                          // クラス名称: 32 characters
        {kClass, 3, 1, QStringLiteral("ｺｳﾄｳｸｽｲｴｲﾚﾝﾒｲｸﾗﾌﾞ")},                // カナ: 16 bytes
        {kKinds, 2, 1, QStringLiteral("大会記録会")},                        // 記録名称: 4 bytes
        {kKinds, 3, 1, QStringLiteral("GRX")},                               // 略称: 2 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + " column " + std::to_string(c.col));
        const QStringList before = storedRows(c.screen);
        SpreadGrid& g = open(c.screen);
        ASSERT_EQ(g.text(c.col, c.row), c.stored);  // shown whole
        boxes.clear();
        doubleClickCell(g, c.col, c.row);
        ASSERT_TRUE(g.isEditing());
        EXPECT_EQ(g.editText(), c.stored);
        saveScreenshot(host.window, form->objectName() + QStringLiteral("-held-%1").arg(c.col));
        pressKey(g, Qt::Key_Return);
        EXPECT_FALSE(g.isEditing());
        clickCell(g, c.col, c.row);
        pressKey(g, Qt::Key_F2);
        ASSERT_TRUE(g.isEditing());
        pressKey(g, Qt::Key_Return);
        EXPECT_FALSE(g.isEditing());
        doubleClickCell(g, c.col, c.row);
        ASSERT_TRUE(g.isEditing());
        pressF5();
        EXPECT_FALSE(changed());
        EXPECT_NE(g.text(0, c.row), QStringLiteral("*"));
        EXPECT_EQ(g.text(c.col, c.row), c.stored);
        EXPECT_EQ(storedRows(c.screen), before);
        for (const QString& prompt : boxes.prompts())
            EXPECT_TRUE(prompt == kSavedTexts[0] || prompt == kSavedTexts[1]) << prompt.toStdString();
        ASSERT_TRUE(host.close(form));
    }
}

// A stored value longer than its cell's limit that the operator edits (one character near
// its end changed, Enter, F5) is stored as typed: the editor let no more be typed than the
// cell held, and nothing is cut unseen, neither the value nor the reading held beside a
// name. Where the screen cuts the column itself it says so before anything is saved.
TEST_F(MasterGridCellsTest, AnEditedStoredValueLongerThanItsCellIsStoredAsTypedOrCutWithAWord) {
    struct Case {
        const Screen& screen;
        int col;
        const char* field;  // of the table's first row
        QString typed;      // in place of the stored value's last character
        QString stored;     // what the table then holds
        QStringList said;   // before the save's own message
        const char* reading = nullptr;  // the name's reading, which stays as stored
        QString readingStored;
    };
    const QString longRecord = kLongName.repeated(5);
    const QString editedRecord = longRecord.chopped(1) + QStringLiteral("会");
    const QString outOfRange = QStringLiteral("入力範囲外です。");
    const Case cases[] = {
        {kDantai, 2, "団体名", QStringLiteral("会"), QStringLiteral("江東区水泳連会"), {}, "カナ",
         QStringLiteral("ｺｳﾄｳｸｽｲｴｲﾚﾝﾒｲ")},
        {kDantai, 3, "カナ", QStringLiteral("ﾝ"), QStringLiteral("ｺｳﾄｳｸｽｲｴｲﾚﾝﾒﾝ"), {}},
        {kShozoku, 2, "所属名", QStringLiteral("ズ"), QStringLiteral("江東区水泳連盟スイミングクラズ"), {}, "ヨミガナ",
         QStringLiteral("コウトウクスイエイ")},
        {kTeam, frmMasTeam::kName, "チーム名", QStringLiteral("Ｂ"), QStringLiteral("江東区水泳連盟Ｂ"), {}, "ヨミガナ",
         QStringLiteral("コウトウクスイエイ")},
        {kNewRec, 5, "記録保持者", QStringLiteral("会"), editedRecord, {}},
        // The records screen cuts a changed 所属 to 16 bytes, and says so.
        {kNewRec, 6, "所属", QStringLiteral("会"), QStringLiteral("江東区水泳連盟江"), {outOfRange}},
        {kKinds, 2, "記録名称", QStringLiteral("戦"), QStringLiteral("大会記録戦"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + " column " + std::to_string(c.col));
        SpreadGrid& g = open(c.screen);
        boxes.clear();
        doubleClickCell(g, c.col, 1);
        ASSERT_TRUE(g.isEditing());
        pressKey(g, Qt::Key_End);
        pressKey(g, Qt::Key_Backspace);
        typeKeys(g, c.typed);
        pressKey(g, Qt::Key_Return);
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(boxes.prompts(), c.said);
        pressF5();
        const QStringList prompts = boxes.prompts();
        ASSERT_EQ(prompts.size(), c.said.size() + 1) << prompts.join(u'|').toStdString();
        EXPECT_TRUE(prompts.last() == kSavedTexts[0] || prompts.last() == kSavedTexts[1]) << prompts.last().toStdString();
        const auto stored = [&](const char* field) {
            return scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                              .arg(QString::fromUtf8(field), QString::fromUtf8(c.screen.table)))
                .toString();
        };
        EXPECT_EQ(stored(c.field), c.stored);
        if (c.reading) EXPECT_EQ(stored(c.reading), c.readingStored);
        ASSERT_TRUE(host.close(form));
    }
}

// A key typed on a saved row's number (locked: the row's key) goes nowhere: the current
// cell stays on that row, though another row's number begins with the key.
TEST_F(MasterGridCellsTest, AKeyTypedOnALockedNumberLeavesTheCurrentCellWhereItWas) {
    exec(QStringLiteral("INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (12, '港区', 'ﾐﾅﾄｸ'), (21, '品川区', 'ｼﾅｶﾞﾜｸ')"));
    const QStringList before = storedRows(kDantai);
    SpreadGrid& g = open(kDantai);
    ASSERT_TRUE(g.lock(1, 3));
    boxes.clear();
    clickCell(g, 1, 3);
    typeKeys(g, QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.activeCol(), 1);
    EXPECT_EQ(g.activeRow(), 3);
    EXPECT_FALSE(changed());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    ASSERT_TRUE(host.close(form));
    EXPECT_EQ(storedRows(kDantai), before);
}

// Letters typed into a number cell are refused with the screen's number message: the cell
// keeps its value and its editor the letters to correct, and F5 saves nothing and says
// nothing saved.
TEST_F(MasterGridCellsTest, LettersTypedIntoANumberCellAreRefusedAndF5SavesNothing) {
    const QString noNumber = QStringLiteral("は数値を入力してください。");
    const QString outOfRange = QStringLiteral("入力範囲外です。");
    struct Case {
        const Screen& screen;
        int col;
        int row;  // a stored row, or the new-row line where a stored row's number is locked
        QString message;
        QString title;
    };
    const Case cases[] = {
        {kPool, 4, 1, "室温(℃)" + noNumber, "[Warning]"},
        {kPool, 5, 1, "水温(℃)" + noNumber, "[Warning]"},
        {kPool, 6, 1, "湿度(%)" + noNumber, "[Warning]"},
        {kDantai, 1, 2, outOfRange, "数値入力チェック"},
        {kShozoku, 1, 2, outOfRange, "数値入力チェック"},
        {kTeam, frmMasTeam::kNo, 2, "№" + noNumber, "[Warning]"},
        {kClass, 1, 2, outOfRange, "数値入力チェック"},
        {kClass, 7, 1, "学年開始" + noNumber, "[Warning]"},
        {kClass, 9, 1, "学年終了" + noNumber, "[Warning]"},
        {kClass, 10, 1, "年齢開始" + noNumber, "[Warning]"},
        {kClass, 11, 1, "年齢終了" + noNumber, "[Warning]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + " column " + std::to_string(c.col));
        const QStringList before = storedRows(c.screen);
        SpreadGrid& g = open(c.screen);
        const QString held = g.text(c.col, c.row);
        boxes.clear();
        clickCell(g, c.col, c.row);
        typeKeys(g, QStringLiteral("ab"));
        pressF5();
        EXPECT_EQ(boxes.prompts(), QStringList{c.message});
        if (!boxes.shown().empty()) EXPECT_EQ(boxes.last().title, c.title);
        EXPECT_EQ(g.text(c.col, c.row), held);
        EXPECT_TRUE(g.isEditing());
        EXPECT_EQ(g.editText(), QStringLiteral("ab"));
        saveScreenshot(host.window, form->objectName() + QStringLiteral("-refused-%1").arg(c.col));
        EXPECT_EQ(g.activeCol(), c.col);
        EXPECT_EQ(g.activeRow(), c.row);
        EXPECT_FALSE(changed());
        EXPECT_EQ(storedRows(c.screen), before);
        // Corrected, the number is taken.
        boxes.clear();
        pressKey(g, Qt::Key_Backspace);
        typeKeys(g, QStringLiteral("5"));
        pressKey(g, Qt::Key_Return);
        EXPECT_EQ(g.text(c.col, c.row).toDouble(), 5.0);
        EXPECT_TRUE(changed());
        QMetaObject::invokeMethod(form, "LetUPD", Qt::DirectConnection, Q_ARG(bool, false));
        ASSERT_TRUE(host.close(form));
    }
}

// A refused number given up with Esc leaves the cell as stored and the screen unchanged:
// closing asks nothing and stores nothing.
TEST_F(MasterGridCellsTest, ARefusedNumberGivenUpLeavesNothingToSaveOrAskAbout) {
    const QStringList before = storedRows(kPool);
    SpreadGrid& g = open(kPool);
    const QString held = g.text(6, 1);
    clickCell(g, 6, 1);
    typeKeys(g, QStringLiteral("ab"));
    pressKey(g, Qt::Key_Return);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("湿度(%)は数値を入力してください。")});
    ASSERT_TRUE(g.isEditing());
    boxes.clear();
    pressKey(g, Qt::Key_Escape);
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.text(6, 1), held);
    EXPECT_FALSE(changed());
    ASSERT_TRUE(host.close(form));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(storedRows(kPool), before);
}
