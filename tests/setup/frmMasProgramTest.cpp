// The programme screen driven offscreen: entering individual and relay events
// with classes, saving, renumbering, deleting an event with its heats,
// reopening, the refused inputs and a second terminal.
#include <QApplication>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <tuple>

#include "ScreenHost.h"
#include "TwoTerminalMeet.h"
#include "platform/db/MeetConnection.h"
#include "setup/frmMasProgram.h"
#include "meet/WriteMarks.h"
#include "support/RealMsgBoxes.h"
#include "support/ScriptedMsgBox.h"

using namespace gridtest;

namespace {

const QString kSaved = QStringLiteral("入力内容を保存しました");
const QChar kTab = QLatin1Char('\t');

// A grid line of the paste: № 印刷№ 性別 種目 距離 予決 ｸﾗｽ 組 使用ﾎﾟｲﾝﾄ 開催年月日 開始時刻 競技面 午前午後
QString line(const QStringList& cells) { return cells.join(kTab) + QStringLiteral("\r\n"); }

}  // namespace

class frmMasProgramTest : public MeetTest {
protected:
    void SetUp() override {
        MeetTest::SetUp();
        exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/02', クラス分け = 1, タッチ板 = 3"));
        exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (0, 'なし'), (1, '小学生'), (2, '中学生')"));
        exec(QStringLiteral("INSERT INTO SWPNT (FLDA, FLDV) VALUES (1, '一般')"));
    }

    frmMasProgram* openScreen() {
        screen = host.open(new frmMasProgram);
        return screen;
    }
    SpreadGrid& grid() { return *screen->vasData; }

    void paste(int row, const QString& text) {
        QApplication::clipboard()->setText(text);
        clickCell(grid(), 1, row);
        host.editMenu->mnuEditPaste()->trigger();
    }

    void save() {
        boxes.clear();
        QTest::keyClick(grid().view(), Qt::Key_F5);
        QApplication::processEvents();
    }

    QStringList storedEvents() {
        QStringList out;
        Recordset rs = one().db().OpenRecordset(QStringLiteral("SELECT * FROM プログラム ORDER BY UID"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (const char16_t* c : {u"UID", u"競技番号", u"印刷用番号", u"性別", u"種目", u"距離", u"予決",
                                      u"クラス番号", u"組", u"Point", u"日付", u"時間", u"競技面", u"午前午後"})
                r << rs.value(QString::fromUtf16(c)).toString();
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }
    int heatRows(int uid) {
        return scalar(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE UID = ?"), {uid}).toInt();
    }
    void addHeatRow(int uid, int number, int heat, int lane) {
        exec(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号) VALUES (?, ?, ?, ?, 1)"),
             {uid, heat, lane, number});
    }

    ScreenHost host;
    frmMasProgram* screen = nullptr;
};

TEST_F(frmMasProgramTest, AProgrammeIsEnteredSavedRenumberedCutDownAndReopened) {
    openScreen();
    EXPECT_EQ(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ登録"), screen->windowTitle());
    EXPECT_FALSE(grid().colHidden(frmMasProgram::kClass));
    ASSERT_EQ(1, grid().maxRows());
    paste(1, line({"1", "", "1:男子", "1:自由形", "2:  50m", "2:タイム決勝", "1:小学生", "2", "1:一般", "2024/07/01",
                   "09:30", "1:A面", "1:午前"}) +
                 line({"2", "12", "2:女子", "6:リレー", "4: 200m", "3:決勝", "2:中学生", "3", "0: ", "2024/07/02", "",
                       "0:  ", "2:午後"}) +
                 line({"3", "", "3:混合", "7:メドレーリレー", "3: 100m", "6:準決勝", "1:小学生", "5", "", "2024/07/02",
                       "", "", ""}));
    EXPECT_TRUE(screen->GetUPD());
    EXPECT_EQ(4, grid().maxRows());
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(vbInformation, boxes.last().icon());
    // Relays and individual events with classes; finals saved with 1 heat, semi-finals with 2.
    EXPECT_EQ((QStringList{"1|1|0|1|自由形|  50m|タイム決勝|1|2|1|2024/07/01|09:30|1|1",
                           "2|2|12|2|リレー| 200m|決勝|2|1|0|2024/07/02||0|2",
                           "3|3|0|3|メドレーリレー| 100m|準決勝|1|2|0|2024/07/02||0|0"}),
              storedEvents());
    EXPECT_EQ(QStringLiteral("1"), grid().text(frmMasProgram::kHeats, 2));
    EXPECT_EQ(3, scalar(QStringLiteral("SELECT D0150 FROM mt1000")).toInt());
    EXPECT_FALSE(screen->GetUPD());

    // Heats are seeded and points calculated meanwhile.
    addHeatRow(2, 2, 1, 1);
    addHeatRow(2, 2, 1, 2);
    addHeatRow(3, 3, 1, 4);
    exec(QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC) VALUES (3, 'A', 'x')"));

    // Event 3 becomes event 30: its heats and point rows follow.
    typeIntoCell(grid(), frmMasProgram::kNo, 3, QStringLiteral("30"));
    save();
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE UID = 3 AND 競技番号 = 30")).toInt());
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT count(*) FROM SWRSTN WHERE FLDA = 30")).toInt());

    // Event 2 is deleted with its heats; the row leaves the grid at the save.
    clickRowHeader(grid(), 2);
    host.editMenu->mnuEditDelete()->trigger();
    EXPECT_TRUE(grid().rowHidden(2));
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM プログラム WHERE UID = 2")).toInt());
    EXPECT_EQ(0, heatRows(2));
    EXPECT_EQ(1, heatRows(3));
    EXPECT_EQ(3, grid().maxRows());

    // A new event gets id 4: the id of the deleted event is not issued again.
    paste(3, line({"5", "", "1:男子", "2:背泳ぎ", "3: 100m", "1:予選", "2:中学生", "4", "", "2024/07/01", "", "", ""}));
    save();
    EXPECT_EQ(4, grid().rowItemData(3));
    EXPECT_EQ(QStringLiteral("4|5|0|1|背泳ぎ| 100m|予選|2|4|0|2024/07/01||0|0"), storedEvents().last());

    ASSERT_TRUE(host.close(screen));
    openScreen();
    // In event-number order, the pool side 0 shown as "なし".
    EXPECT_EQ((QStringList{"1", "5", "30", ""}), column(grid(), frmMasProgram::kNo));
    EXPECT_EQ((QStringList{"1:自由形", "2:背泳ぎ", "7:メドレーリレー", ""}), column(grid(), frmMasProgram::kStroke));
    EXPECT_EQ(QStringLiteral("2:  50m"), grid().text(frmMasProgram::kDistance, 1));
    EXPECT_EQ(QStringLiteral("0:なし"), grid().text(frmMasProgram::kSide, 2));
    EXPECT_EQ(QStringLiteral("1:一般"), grid().text(frmMasProgram::kPoint, 1));
    EXPECT_EQ((std::vector<qint32>{1, 4, 3}),
              (std::vector<qint32>{grid().rowItemData(1), grid().rowItemData(2), grid().rowItemData(3)}));
}

// Dates and times of day typed as digits are taken in every typed form and stored in
// the meet's form; a text that is neither is named, never dropped without a word.
TEST_F(frmMasProgramTest, DatesAndTimesTypedAsDigitsAreStored) {
    openScreen();
    paste(1, line({"1", "", "1:男子", "1:自由形", "2:  50m", "2:タイム決勝", "1:小学生", "1", "", "", "", "", ""}) +
                 line({"2", "", "2:女子", "1:自由形", "2:  50m", "2:タイム決勝", "1:小学生", "1", "", "", "", "", ""}));
    typeIntoCell(grid(), frmMasProgram::kDay, 1, QStringLiteral("20240701"));
    typeIntoCell(grid(), frmMasProgram::kStart, 1, QStringLiteral("0900"));
    typeIntoCell(grid(), frmMasProgram::kDay, 2, QStringLiteral("2024/7/2"));
    typeIntoCell(grid(), frmMasProgram::kStart, 2, QStringLiteral("9:30"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(QStringLiteral("2024/07/01"), grid().text(frmMasProgram::kDay, 1));
    EXPECT_EQ(QStringLiteral("09:00"), grid().text(frmMasProgram::kStart, 1));
    EXPECT_EQ(QStringLiteral("2024/07/02"), grid().text(frmMasProgram::kDay, 2));
    EXPECT_EQ(QStringLiteral("09:30"), grid().text(frmMasProgram::kStart, 2));
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    const QStringList stored = storedEvents();
    ASSERT_EQ(2, stored.size());
    EXPECT_TRUE(stored[0].contains(QStringLiteral("|2024/07/01|09:00|"))) << stored[0].toStdString();
    EXPECT_TRUE(stored[1].contains(QStringLiteral("|2024/07/02|09:30|"))) << stored[1].toStdString();

    // A bad form is named and the cell keeps what it held.
    const struct {
        int col;
        const char* typed;
        const char* kept;
        const char* said;
    } bad[] = {
        {frmMasProgram::kStart, "9時", "09:00", "時刻は0:00から23:59までを、「09:00」「9:00」「0900」のいずれかの形で入力して下さい。"},
        {frmMasProgram::kStart, "2500", "09:00", "時刻は0:00から23:59までを、「09:00」「9:00」「0900」のいずれかの形で入力して下さい。"},
        {frmMasProgram::kDay, "20241301", "2024/07/01",
         "日付は1990/01/01から2100/12/31までを、「2026/08/01」「2026/8/1」「20260801」のいずれかの形で入力して下さい。"},
        {frmMasProgram::kDay, "0701", "2024/07/01",
         "日付は1990/01/01から2100/12/31までを、「2026/08/01」「2026/8/1」「20260801」のいずれかの形で入力して下さい。"},
    };
    for (const auto& c : bad) {
        boxes.clear();
        typeIntoCell(grid(), c.col, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(QStringList{QString::fromUtf8(c.said)}, boxes.prompts()) << c.typed;
        EXPECT_EQ(QString::fromUtf8(c.kept), grid().text(c.col, 1)) << c.typed;
        EXPECT_EQ(QString::fromUtf8(c.typed), grid().editText()) << c.typed;  // open again, to be corrected
        pressKey(grid(), Qt::Key_Escape);
    }
    EXPECT_FALSE(screen->GetUPD());  // nothing was changed by the refused texts
}

// A start time refused in a real box (which takes the focus as it does for the
// operator): the cell keeps the time it held, the keys typed next go into it, and no
// other cell changes.
TEST_F(frmMasProgramTest, ARefusedStartTimeKeepsWhatTheCellHeldAndTheNextKeysGoIntoIt) {
    openScreen();
    paste(1, line({"1", "", "1:男子", "1:自由形", "2:  50m", "2:タイム決勝", "1:小学生", "1", "", "2024/07/01", "09:00", "", ""}) +
                 line({"2", "", "2:女子", "1:自由形", "2:  50m", "2:タイム決勝", "1:小学生", "1", "", "2024/07/01", "09:30", "", ""}));
    ASSERT_EQ(QStringLiteral("09:00"), grid().text(frmMasProgram::kStart, 1));
    const std::vector<QStringList> before = allCells(grid());
    RealMsgBoxes real;
    clickCell(grid(), frmMasProgram::kStart, 1);
    typeKeys(grid(), QStringLiteral("2561"));
    QTest::keyClick(keyTarget(grid()), Qt::Key_Return);
    real.waitForAnswers(1);
    EXPECT_EQ(real.texts().size(), 1);
    EXPECT_TRUE(real.texts().value(0).startsWith(QStringLiteral("時刻は0:00から23:59まで"))) << real.texts().join(u'|').toStdString();
    EXPECT_EQ(before, allCells(grid()));
    EXPECT_EQ(frmMasProgram::kStart, grid().activeCol());
    EXPECT_EQ(1, grid().activeRow());
    auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(grid().isAncestorOf(typing));
    EXPECT_EQ(QStringLiteral("2561"), typing->selectedText());

    typeKeys(grid(), QStringLiteral("1000"));
    QTest::keyClick(keyTarget(grid()), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("10:00"), grid().text(frmMasProgram::kStart, 1));
    EXPECT_EQ(QStringLiteral("09:30"), grid().text(frmMasProgram::kStart, 2));
    EXPECT_EQ(QStringLiteral("1"), grid().text(frmMasProgram::kNo, 1));
    EXPECT_EQ(1, real.texts().size());
}

// A refused cell of the last row changes nothing once the operator drops it with Esc: the
// row has no change mark and the blank row added below it as it was typed has gone.
TEST_F(frmMasProgramTest, ARefusedCellDroppedWithEscapeLeavesNoMarkAndAddsNoRow) {
    openScreen();
    paste(1, line({"1", "", "1:男子", "1:自由形", "2:  50m", "2:タイム決勝", "1:小学生", "1", "", "2024/07/01", "09:00", "", ""}));
    save();
    ASSERT_EQ(QStringList{kSaved}, boxes.prompts());
    const struct {
        int col;
        const char* typed;
        const char* message;
    } cases[] = {
        {frmMasProgram::kStart, "25:99", "時刻は0:00から23:59までを、「09:00」「9:00」「0900」のいずれかの形で入力して下さい。"},
        {frmMasProgram::kNo, "abc", "入力範囲外です。"},
        {frmMasProgram::kHeats, "1x", "入力範囲外です。"},
    };
    for (const int row : {1, 2}) {  // a stored event, and the blank row below it
        for (const auto& c : cases) {
            SCOPED_TRACE(grid().text(c.col, 0).toStdString() + " of row " + std::to_string(row));
            const std::vector<QStringList> before = allCells(grid());
            boxes.clear();
            clickCell(grid(), c.col, row);
            typeKeys(grid(), QString::fromUtf8(c.typed));
            pressKey(grid(), Qt::Key_Return);
            EXPECT_EQ(QStringList{QString::fromUtf8(c.message)}, boxes.prompts());
            ASSERT_TRUE(grid().isEditing());
            pressKey(grid(), Qt::Key_Escape);
            EXPECT_EQ(before, allCells(grid()));
            EXPECT_FALSE(screen->GetUPD());
        }
    }
}

// A pasted row is taken whole or not at all: a start time the cell refuses leaves the
// whole row as it was, says so once, and nothing asks to be saved.
TEST_F(frmMasProgramTest, APastedRowWithARefusedStartTimeIsLeftWhole) {
    openScreen();
    paste(1, line({"1", "", "1:男子", "1:自由形", "2:  50m", "2:タイム決勝", "1:小学生", "1", "", "2024/07/01", "09:00", "", ""}));
    save();
    ASSERT_EQ(QStringList{kSaved}, boxes.prompts());
    const std::vector<QStringList> before = allCells(grid());
    boxes.clear();
    paste(1, line({"1", "", "2:女子", "1:自由形", "2:  50m", "2:タイム決勝", "1:小学生", "3", "", "2024/07/01", "25:99", "", ""}) +
                 line({"2", "", "2:女子", "1:自由形", "2:  50m", "2:タイム決勝", "1:小学生", "1", "", "2024/07/01", "10:00", "", ""}));
    EXPECT_EQ(QStringList{"時刻は0:00から23:59までを、「09:00」「9:00」「0900」のいずれかの形で入力して下さい。\r\n開始時刻「25:99」"},
              boxes.prompts());
    EXPECT_EQ(before, allCells(grid()));
    EXPECT_FALSE(screen->GetUPD());
}

TEST_F(frmMasProgramTest, ADeleteWithHeatsAndNewEventsRollBackTogetherWhenARowFails) {
    exec(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 組, 種目, 距離, 性別, クラス番号, 予決, 日付) "
                        "VALUES (7, 1, 1, '自由形', '  50m', 1, 1, 'タイム決勝', '2024/07/01')"));
    exec(QStringLiteral("UPDATE mt1000 SET D0150 = 7"));
    addHeatRow(7, 1, 1, 1);
    openScreen();
    clickRowHeader(grid(), 1);
    host.editMenu->mnuEditDelete()->trigger();
    paste(2, line({"2", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "1:小学生", "1", "", "2024/07/01", "", "", ""}) +
                 line({"3", "", "1:男子", "1:自由形", "4: 200m", "1:予選", "1:小学生", "1", "", "2024/07/01", "", "", ""}));
    exec(QStringLiteral("CREATE TRIGGER no_200 BEFORE INSERT ON プログラム WHEN NEW.距離 = ' 200m' "
                        "BEGIN SELECT RAISE(ABORT, 'no 200'); END"));
    boxes.clear();
    EXPECT_FALSE(screen->SaveData());
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funUpdate:")));
    // Nothing of the save stays: the deleted event and its heats, the counter, the new event.
    EXPECT_EQ(1, count(QStringLiteral("プログラム")));
    EXPECT_EQ(1, heatRows(7));
    EXPECT_EQ(7, scalar(QStringLiteral("SELECT D0150 FROM mt1000")).toInt());
    EXPECT_EQ(0, grid().rowItemData(2));  // the id issued in the failed save is given back
    EXPECT_TRUE(grid().rowHidden(1));
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());

    exec(QStringLiteral("DROP TRIGGER no_200"));
    EXPECT_TRUE(screen->SaveData());
    EXPECT_EQ(0, heatRows(7));
    EXPECT_EQ((std::vector<int>{8, 9}), (std::vector<int>{grid().rowItemData(1), grid().rowItemData(2)}));
}

TEST_F(frmMasProgramTest, BadRowsAreRefusedWithTheirMessagesAndTheCursorOnTheCell) {
    openScreen();
    const QString good = line({"1", "", "1:男子", "1:自由形", "2:  50m", "1:予選", "1:小学生", "2", "", "2024/07/01",
                               "", "", ""});
    struct Case {
        QStringList second;  // the second row
        QString message;
        int col;
        int row;
    };
    const std::vector<Case> cases{
        {{"1", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "1:小学生", "2", "", "2024/07/01", "", "", ""},
         QStringLiteral("競技No1 同じ競技Noが設定されています。競技Noの重複は設定できません。"), 1, 2},
        {{"2", "", "", "1:自由形", "3: 100m", "1:予選", "1:小学生", "2", "", "2024/07/01", "", "", ""},
         QStringLiteral("性別が入力されていません。入力してください。"), 3, 2},
        {{"2", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "", "2", "", "2024/07/01", "", "", ""},
         QStringLiteral("2行目のｸﾗｽが入力されていません。入力してください。"), 7, 2},
        {{"2", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "1:小学生", "0", "", "2024/07/01", "", "", ""},
         QStringLiteral("組が入力されていません。入力してください。"), 8, 2},
        {{"2", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "1:小学生", "1", "", "2024/07/03", "", "", ""},
         QStringLiteral("開催年月日は2024/07/01～2024/07/02の範囲で入力してください。"), 10, 2},
    };
    for (const Case& c : cases) {
        paste(1, good + line(c.second));
        boxes.clear();
        EXPECT_FALSE(screen->SaveData()) << c.message.toStdString();
        EXPECT_EQ(QStringList{c.message}, boxes.prompts());
        EXPECT_EQ(c.col, grid().activeCol()) << c.message.toStdString();
        EXPECT_EQ(c.row, grid().activeRow()) << c.message.toStdString();
    }
    // A 印刷№ that is no number is refused as it is pasted, as when it is typed; one that
    // reached the grid otherwise is refused by the save.
    QStringList second{"2", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "1:小学生", "2", "", "2024/07/01", "", "", ""};
    paste(1, good + line(second));
    const std::vector<QStringList> pasted = allCells(grid());
    second[1] = QStringLiteral("x");
    boxes.clear();
    paste(2, line(second));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。\r\n印刷№「x」")}, boxes.prompts());
    EXPECT_EQ(pasted, allCells(grid()));
    grid().setText(frmMasProgram::kPrintNo, 2, QStringLiteral("x"));
    boxes.clear();
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{QStringLiteral("印刷№は数値を入力してください。")}, boxes.prompts());
    EXPECT_EQ(frmMasProgram::kPrintNo, grid().activeCol());
    EXPECT_EQ(2, grid().activeRow());
    EXPECT_EQ(0, count(QStringLiteral("プログラム")));
    // A typed number out of range is emptied at once.
    boxes.clear();
    typeIntoCell(grid(), frmMasProgram::kNo, 2, QStringLiteral("1000"));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("2"), grid().text(frmMasProgram::kNo, 2));  // the number it held
    EXPECT_EQ(QStringLiteral("1000"), grid().editText());
    pressKey(grid(), Qt::Key_Escape);
    // A deleted duplicate lets the save go on.
    paste(1, good + line(cases[0].second));
    clickRowHeader(grid(), 2);
    host.editMenu->mnuEditDelete()->trigger();
    EXPECT_TRUE(screen->SaveData());
    EXPECT_EQ(1, count(QStringLiteral("プログラム")));
}

TEST_F(frmMasProgramTest, ARelayTooShortForPadsAtOneEndIsWarnedButSaved) {
    exec(QStringLiteral("UPDATE 大会設定 SET タッチ板 = 4"));
    openScreen();
    paste(1, line({"1", "", "1:男子", "6:リレー", "3: 100m", "2:タイム決勝", "1:小学生", "1", "", "2024/07/01", "", "",
                   ""}));
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts()[0].startsWith(
        QStringLiteral("ﾀｯﾁ板が片面しかないので、ﾘﾚｰを行うには距離が足りません。確認して下さい。\r\n")))
        << boxes.prompts()[0].toStdString();
    EXPECT_TRUE(screen->SaveData());
}

TEST_F(frmMasProgramTest, WithoutClassesTheClassColumnIsHiddenAndNotChecked) {
    exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = 0"));
    openScreen();
    EXPECT_TRUE(grid().colHidden(frmMasProgram::kClass));
    // The paste skips the hidden column, as the user sees the sheet.
    paste(1, line({"1", "", "1:男子", "1:自由形", "2:  50m", "1:予選", "1", "", "2024/07/01", "", "", ""}));
    EXPECT_TRUE(screen->SaveData());
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT クラス番号 FROM プログラム")).toInt());
}

TEST_F(frmMasProgramTest, TheBulkDateChangeWritesTheChosenDayIntoTheSelectedRows) {
    openScreen();
    paste(1, line({"1", "", "1:男子", "1:自由形", "2:  50m", "1:予選", "1:小学生", "1", "", "2024/07/01", "", "", ""}) +
                 line({"2", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "1:小学生", "1", "", "2024/07/01", "", "",
                       ""}));
    QString day;
    screen->askMeetDay = [&day] { return day; };
    clickRowHeader(grid(), 2);
    day = QStringLiteral("3");
    boxes.clear();
    boxes.answer(vbYes);
    screen->cmdYMD_Click();
    EXPECT_EQ((QStringList{QStringLiteral("選択されたプログラムの日付を大会日付に変更します。\r\nよろしいですか？"),
                           QStringLiteral("設定日が違います。　2日以内で指定してください。")}),
              boxes.prompts());
    day = QStringLiteral("-1");
    boxes.answer(vbYes);
    screen->cmdYMD_Click();
    EXPECT_EQ(QStringLiteral("設定日が違います。　2日以内で指定してください。"), boxes.last().prompt);
    day = QStringLiteral("2");
    boxes.answer(vbYes);
    screen->cmdYMD_Click();
    EXPECT_EQ((QStringList{"2024/07/01", "2024/07/02", ""}), column(grid(), frmMasProgram::kDay));
}

// A period stored in another form than the program's own (an older meet's "2024/7/1", or
// the eight digits a date box reads) is compared with the events' days as dates: an event
// on its second day is saved (as texts "2024/07/02" sorts before "2024/7/1"), one after it
// is refused naming the period as dates, and the bulk date change finds its days.
TEST_F(frmMasProgramTest, APeriodStoredInAnotherFormIsComparedAsDates) {
    for (const auto& [first, last] : {std::pair{"2024/7/1", "2024/7/2"}, {"20240701", "20240702"}, {"2024-7-1", "2024-07-02"}}) {
        SCOPED_TRACE(first);
        exec(QStringLiteral("DELETE FROM プログラム"));
        exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = ?, 終期間 = ?"), {QString::fromLatin1(first), QString::fromLatin1(last)});
        openScreen();
        paste(1, line({"1", "", "1:男子", "1:自由形", "2:  50m", "1:予選", "1:小学生", "1", "", "2024/07/02", "", "", ""}) +
                     line({"2", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "1:小学生", "1", "", "2024/07/03", "", "",
                           ""}));
        save();
        EXPECT_EQ(QStringList{QStringLiteral("開催年月日は2024/07/01～2024/07/02の範囲で入力してください。")},
                  boxes.prompts());
        EXPECT_EQ(2, grid().activeRow());
        QString day = QStringLiteral("1");
        screen->askMeetDay = [&day] { return day; };
        clickRowHeader(grid(), 2);
        boxes.answer(vbYes);
        screen->cmdYMD_Click();
        EXPECT_EQ((QStringList{"2024/07/02", "2024/07/01", ""}), column(grid(), frmMasProgram::kDay));
        save();
        EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
        EXPECT_EQ(2, count(QStringLiteral("プログラム")));
        EXPECT_TRUE(host.close(screen));
    }
}

TEST_F(frmMasProgramTest, AnotherTerminalHoldingTheRecordDataMarkStopsTheSave) {
    openScreen();
    paste(1, line({"1", "", "1:男子", "1:自由形", "2:  50m", "1:予選", "1:小学生", "1", "", "2024/07/01", "", "", ""}));
    ASSERT_TRUE(DBWrite_Check(1016, true));  // terminal one saves record data
    two().use();
    boxes.clear();
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{QStringLiteral(
                  "他の処理で記録データの登録中です。\r\nこの登録処理は行えません。ご確認ください。")},
              boxes.prompts());
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_EQ(0, count(QStringLiteral("プログラム")));
    EXPECT_TRUE(screen->GetUPD());
    // The programme mark it took on the way was given back.
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE 番号 = 1013 AND フラグ <> 0")).toInt());
    one().use();
    ASSERT_TRUE(DBWrite_Check(1016, false));
    two().use();
    EXPECT_TRUE(screen->SaveData());
    EXPECT_EQ(1, count(QStringLiteral("プログラム")));
}

// Events stored as the timetable and the seeding find them: no start times yet.
class frmMasProgramStoredTest : public frmMasProgramTest {
protected:
    void SetUp() override {
        frmMasProgramTest::SetUp();
        for (int uid = 1; uid <= 3; ++uid)
            exec(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 性別, 種目, 距離, 予決, クラス番号, 組, "
                                "Point, 日付, 時間, 競技面, 午前午後) VALUES (?, ?, 0, 1, '自由形', '  50m', '予選', 1, 1, 0, "
                                "'2024/07/01', '', 0, 0)"),
                 {uid, uid});
        exec(QStringLiteral("UPDATE mt1000 SET D0150 = 3"));
    }
    // Another terminal writes (the timetable, the seeding, its own programme screen).
    void otherWriter(const QString& sql, const QVariantList& params = {}) { two().db().Execute(sql, params); }
    QString stored(int uid, const QString& column) {
        return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM プログラム WHERE UID = ?"), {uid}).toString();
    }
    void pasteCell(int col, int row, const QString& text) {
        QApplication::clipboard()->setText(text);
        clickCell(grid(), col, row);
        host.editMenu->mnuEditPaste()->trigger();
    }
};

// A row the grid copied pastes onto the new line whole, its 競技面 and 午前午後 shown
// 「0:なし」 for a stored 0 (the lists' item is 「0:  」) included. Given a number of its
// own, the new event is stored as the copied one is.
TEST_F(frmMasProgramStoredTest, ARowTheGridCopiedPastesOntoTheNewLineWhole) {
    openScreen();
    ASSERT_EQ(4, grid().maxRows());
    ASSERT_EQ(QStringLiteral("0:なし"), grid().text(frmMasProgram::kSide, 1));
    ASSERT_EQ(QStringLiteral("0:なし"), grid().text(frmMasProgram::kHalf, 1));
    clickRowHeader(grid(), 1);
    host.editMenu->mnuEditCopy()->trigger();
    clickCell(grid(), frmMasProgram::kNo, 4);
    boxes.clear();
    host.editMenu->mnuEditPaste()->trigger();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    for (int c = frmMasProgram::kNo; c <= frmMasProgram::kHalf; ++c)
        EXPECT_EQ(grid().text(c, 1), grid().text(c, 4)) << grid().text(c, 0).toStdString();
    typeIntoCell(grid(), frmMasProgram::kNo, 4, QStringLiteral("4"));
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    const QStringList events = storedEvents();
    ASSERT_EQ(4, events.size());
    EXPECT_EQ(QStringLiteral("4"), events[3].section(QLatin1Char('|'), 1, 1));
    EXPECT_EQ(events[0].section(QLatin1Char('|'), 2), events[3].section(QLatin1Char('|'), 2));
}

TEST_F(frmMasProgramStoredTest, AnOutOfDateGridWritesOnlyWhatTheOperatorChanged) {
    openScreen();
    // The timetable and the seeding store start times and heat counts meanwhile.
    otherWriter(QStringLiteral("UPDATE プログラム SET 時間 = '09:30'"));
    otherWriter(QStringLiteral("UPDATE プログラム SET 組 = 4 WHERE UID = 2"));
    // F5 without a change writes nothing over them.
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    for (int uid = 1; uid <= 3; ++uid) EXPECT_EQ(QStringLiteral("09:30"), stored(uid, QStringLiteral("時間")));
    EXPECT_EQ(QStringLiteral("4"), stored(2, QStringLiteral("組")));
    // A change of the day of event 2 writes the day alone; the grid then shows the row as stored.
    pasteCell(frmMasProgram::kDay, 2, QStringLiteral("2024/07/02"));
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("2024/07/02|09:30|4"), storedEvents()[1].section(QLatin1Char('|'), 10, 11) + QStringLiteral("|") +
                                                        stored(2, QStringLiteral("組")));
    EXPECT_EQ(QStringLiteral("09:30"), grid().text(frmMasProgram::kStart, 2));
    EXPECT_EQ(QStringLiteral("4"), grid().text(frmMasProgram::kHeats, 2));
    EXPECT_EQ(QString(), grid().text(frmMasProgram::kStart, 1));  // rows not written are not read again
    EXPECT_EQ(QStringLiteral("09:30"), stored(1, QStringLiteral("時間")));
}

TEST_F(frmMasProgramStoredTest, ACellAnotherWriterChangedTooIsAskedAboutBeforeItIsOverwritten) {
    openScreen();
    otherWriter(QStringLiteral("UPDATE プログラム SET 時間 = '10:00' WHERE UID = 3"));
    otherWriter(QStringLiteral("UPDATE プログラム SET 組 = 5 WHERE UID = 1"));
    pasteCell(frmMasProgram::kStart, 3, QStringLiteral("11:00"));
    pasteCell(frmMasProgram::kStart, 1, QStringLiteral("08:00"));  // another field than the other writer's
    const QString question = QStringLiteral(
        "次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n3行目 開始時刻\r\n"
        "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
    // No: nothing is written, the edits stay on the screen.
    boxes.clear();
    boxes.answer(vbNo);
    QTest::keyClick(grid().view(), Qt::Key_F5);
    EXPECT_EQ(QStringList{question}, boxes.prompts());
    EXPECT_EQ(vbNo, boxes.last().defaultResult());
    EXPECT_EQ(QStringLiteral("10:00"), stored(3, QStringLiteral("時間")));
    EXPECT_EQ(QStringLiteral(""), stored(1, QStringLiteral("時間")));
    EXPECT_EQ(QStringLiteral("11:00"), grid().text(frmMasProgram::kStart, 3));
    EXPECT_EQ(frmMasProgram::kStart, grid().activeCol());
    EXPECT_EQ(3, grid().activeRow());
    EXPECT_TRUE(screen->GetUPD());
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
    // Yes: the operator's cells are written, the other writer's heat count stays.
    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(grid().view(), Qt::Key_F5);
    EXPECT_EQ((QStringList{question, kSaved}), boxes.prompts());
    EXPECT_EQ(QStringLiteral("11:00"), stored(3, QStringLiteral("時間")));
    EXPECT_EQ(QStringLiteral("08:00"), stored(1, QStringLiteral("時間")));
    EXPECT_EQ(QStringLiteral("5"), stored(1, QStringLiteral("組")));
    EXPECT_FALSE(screen->GetUPD());
}

TEST_F(frmMasProgramStoredTest, AnEventDeletedElsewhereIsAskedAboutBeforeItIsStoredAgain) {
    openScreen();
    otherWriter(QStringLiteral("DELETE FROM プログラム WHERE UID = 2"));
    typeIntoCell(grid(), frmMasProgram::kHeats, 2, QStringLiteral("3"));
    boxes.clear();
    boxes.answer(vbNo);
    save();
    EXPECT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts()[0].contains(QStringLiteral("2行目（削除されています）")));
    EXPECT_EQ(2, count(QStringLiteral("プログラム")));
    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(grid().view(), Qt::Key_F5);
    EXPECT_EQ(kSaved, boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("3"), stored(2, QStringLiteral("組")));
}

// A heat open in a heat editor keeps its event, whoever holds it: another terminal, or
// another screen of this one. The delete is refused naming the heat and its holder, and
// nothing of the save is written; once the editor lets the heat go, the delete goes
// through.
TEST_F(frmMasProgramStoredTest, AnEventWhoseHeatAScreenHoldsIsNotDeleted) {
    struct Holder {
        const char* what;
        QString terminal;  // the terminal the heat editor runs on
    };
    for (const Holder& h : {Holder{"another terminal", QStringLiteral("terminal2")},
                            Holder{"another screen here", QStringLiteral("terminal1")}}) {
        SCOPED_TRACE(h.what);
        // Event 2 with two seeded heats, a time stored in heat 1; event 1 without a start time.
        exec(QStringLiteral("DELETE FROM 記録マスター"));
        exec(QStringLiteral("INSERT OR IGNORE INTO プログラム (UID, 競技番号, 印刷用番号, 性別, 種目, 距離, 予決, "
                            "クラス番号, 組, Point, 日付, 時間, 競技面, 午前午後) VALUES (2, 2, 0, 1, '自由形', '  50m', "
                            "'予選', 1, 2, 0, '2024/07/01', '', 0, 0)"));
        exec(QStringLiteral("UPDATE プログラム SET 時間 = '' WHERE UID = 1"));
        for (int lane = 1; lane <= 8; ++lane) {
            addHeatRow(2, 2, 1, lane);
            addHeatRow(2, 2, 2, lane);
        }
        exec(QStringLiteral("UPDATE 記録マスター SET ゴール = '   29.00 ' WHERE UID = 2 AND 組 = 1 AND 水路 = 4"));
        Terminal& editorTerminal = h.terminal == QStringLiteral("terminal2") ? two() : one();
        WriteMarkOwner editor;
        editorTerminal.use();
        ASSERT_TRUE(DBWrite_Check(1016, true, 2, 1, editor));  // the heat editor shows heat 2-1
        one().use();

        openScreen();
        clickRowHeader(grid(), 2);
        QTest::keyClick(grid().view(), Qt::Key_D, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(grid().rowHidden(2));
        // A change of another event in the same save is not written either.
        pasteCell(frmMasProgram::kStart, 1, QStringLiteral("09:00"));
        save();
        ASSERT_EQ(1, boxes.prompts().size()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("競技№2の1組は他の処理（端末") +
                                                  writeMarkHostKey(h.terminal)))
            << boxes.prompts()[0].toStdString();
        EXPECT_TRUE(boxes.prompts()[0].endsWith(
            QStringLiteral("）で編集中です。\r\nこの処理は行えません。編集を終えてから行ってください。")));
        EXPECT_EQ(vbCritical, boxes.last().icon());
        EXPECT_EQ(3, count(QStringLiteral("プログラム")));
        EXPECT_EQ(16, heatRows(2));
        EXPECT_EQ(QStringLiteral("   29.00 "),
                  scalar(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE UID = 2 AND 組 = 1 AND 水路 = 4")));
        EXPECT_EQ(QString(), stored(1, QStringLiteral("時間")));
        EXPECT_TRUE(screen->GetUPD());
        EXPECT_EQ(1, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());

        // The editor lets the heat go: the same save goes through.
        editorTerminal.use();
        ASSERT_TRUE(DBWrite_Check(1016, false, 2, 1, editor));
        one().use();
        save();
        EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
        EXPECT_EQ(2, count(QStringLiteral("プログラム")));
        EXPECT_EQ(0, heatRows(2));
        EXPECT_EQ(QStringLiteral("09:00"), stored(1, QStringLiteral("時間")));
        screen->CmdEnd_Click();
        QApplication::processEvents();
    }
}

TEST_F(frmMasProgramStoredTest, AnEventNumberStoredMeanwhileIsRefused) {
    openScreen();
    // A swim-off (or another terminal) takes number 4 after the screen was loaded.
    otherWriter(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 性別, 種目, 距離, 予決, クラス番号, 組, 日付) "
                               "VALUES (9, 4, 1, '自由形', '  50m', 'スイムオフ', 1, 1, '2024/07/01')"));
    paste(4, line({"4", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "1:小学生", "1", "", "2024/07/01", "", "", ""}));
    boxes.clear();
    EXPECT_FALSE(screen->SaveData());
    const QString refusal = QStringLiteral("№ 4 は既に登録されています。正しく設定してください。");
    EXPECT_EQ(QStringList{refusal}, boxes.prompts());
    EXPECT_EQ(frmMasProgram::kNo, grid().activeCol());
    EXPECT_EQ(4, grid().activeRow());
    EXPECT_EQ(4, count(QStringLiteral("プログラム")));
    EXPECT_EQ(0, grid().rowItemData(4));
    // Renumbering a stored event to it is refused the same way.
    grid().setText(frmMasProgram::kNo, 4, QStringLiteral("5"));
    typeIntoCell(grid(), frmMasProgram::kNo, 2, QStringLiteral("4"));
    boxes.clear();
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{refusal}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("2"), stored(2, QStringLiteral("競技番号")));
    EXPECT_EQ(4, count(QStringLiteral("プログラム")));
    // A free number is taken.
    typeIntoCell(grid(), frmMasProgram::kNo, 2, QStringLiteral("6"));
    EXPECT_TRUE(screen->SaveData());
    EXPECT_EQ(QStringLiteral("6"), stored(2, QStringLiteral("競技番号")));
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT count(*) FROM プログラム WHERE 競技番号 = 5")).toInt());
}

TEST_F(frmMasProgramStoredTest, EventNumbersAndHeatsAreWholeNumbersReadOneWay) {
    openScreen();
    // Typed: refused as it leaves the cell.
    boxes.clear();
    typeIntoCell(grid(), frmMasProgram::kNo, 4, QStringLiteral("7.5"));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("数値入力チェック"), boxes.last().title);
    EXPECT_EQ(QString(), grid().text(frmMasProgram::kNo, 4));
    EXPECT_EQ(QStringLiteral("7.5"), grid().editText());
    pressKey(grid(), Qt::Key_Escape);
    // Put into the grid otherwise (a paste meets the check of typing): refused by the save,
    // before the numbers are compared.
    struct Case {
        int col;
        QString text;
        QString message;
    };
    const std::vector<Case> cases{{frmMasProgram::kNo, QStringLiteral("7.5"), QStringLiteral("№は数値を入力してください。")},
                                  {frmMasProgram::kNo, QStringLiteral("1000"), QStringLiteral("№は数値を入力してください。")},
                                  {frmMasProgram::kNo, QStringLiteral("-3"), QStringLiteral("№は数値を入力してください。")},
                                  {frmMasProgram::kPrintNo, QStringLiteral("2.5"), QStringLiteral("印刷№は数値を入力してください。")},
                                  {frmMasProgram::kHeats, QStringLiteral("2.5"), QStringLiteral("組は数値を入力してください。")},
                                  {frmMasProgram::kHeats, QStringLiteral("100"), QStringLiteral("組は数値を入力してください。")}};
    for (const Case& c : cases) {
        paste(4, line({"7", "", "1:男子", "1:自由形", "3: 100m", "1:予選", "1:小学生", "1", "", "2024/07/01", "", "", ""}));
        grid().setText(c.col, 4, c.text);
        boxes.clear();
        EXPECT_FALSE(screen->SaveData()) << c.text.toStdString();
        EXPECT_EQ(QStringList{c.message}, boxes.prompts()) << c.text.toStdString();
        EXPECT_EQ(c.col, grid().activeCol());
        EXPECT_EQ(3, count(QStringLiteral("プログラム")));
        grid().setText(c.col, 4, QString());
    }
    grid().setText(frmMasProgram::kHeats, 4, QStringLiteral("1"));
    EXPECT_TRUE(screen->SaveData());
    EXPECT_EQ(QStringLiteral("7"), scalar(QStringLiteral("SELECT 競技番号 FROM プログラム WHERE UID = 4")).toString());
}

TEST_F(frmMasProgramStoredTest, AHeaderClickDoesNotSortTheProgramme) {
    exec(QStringLiteral("UPDATE プログラム SET 競技番号 = 10 - 競技番号"));  // 9, 8, 7 by UID; shown 7, 8, 9
    openScreen();
    EXPECT_EQ((QStringList{"7", "8", "9", ""}), column(grid(), frmMasProgram::kNo));
    clickColHeader(grid(), frmMasProgram::kNo);
    clickColHeader(grid(), frmMasProgram::kNo);
    EXPECT_EQ((QStringList{"7", "8", "9", ""}), column(grid(), frmMasProgram::kNo));
    EXPECT_FALSE(screen->GetUPD());
}

// ↑ and ↓ in an open list move a row, as in any other cell: in every list column, the list
// opened by Tab from the cell before it, the row moves and no cell, mark or changed state
// changes (性別 「1:男子」 stays 「1:男子」, 競技面 「0:なし」 stays what it is).
TEST_F(frmMasProgramStoredTest, TheArrowKeysInAnOpenListMoveARowInEveryListColumn) {
    openScreen();
    const std::vector<QStringList> before = allCells(grid());
    ASSERT_EQ(QStringLiteral("1:男子"), grid().text(frmMasProgram::kSex, 2));
    ASSERT_EQ(QStringLiteral("0:なし"), grid().text(frmMasProgram::kSide, 2));
    for (const int col : {frmMasProgram::kSex, frmMasProgram::kStroke, frmMasProgram::kDistance, frmMasProgram::kRound,
                          frmMasProgram::kClass, frmMasProgram::kPoint, frmMasProgram::kSide, frmMasProgram::kHalf}) {
        for (const auto& [key, row] : {std::pair{Qt::Key_Down, 3}, std::pair{Qt::Key_Up, 1}}) {
            SCOPED_TRACE(grid().text(col, 0).toStdString() + (key == Qt::Key_Down ? " ↓" : " ↑"));
            ASSERT_EQ(CellType::ComboBox, grid().cellType(col, 2).kind);
            clickCell(grid(), col - 1, 2);
            pressKey(grid(), Qt::Key_F2);
            pressKey(grid(), Qt::Key_Tab);
            ASSERT_NE(qobject_cast<QComboBox*>(grid().view()->activeEditor()), nullptr);
            pressKey(grid(), key);
            EXPECT_FALSE(grid().isEditing());
            EXPECT_EQ(row, grid().activeRow());
            EXPECT_EQ(col, grid().activeCol());
            EXPECT_EQ(before, allCells(grid()));
            EXPECT_FALSE(screen->GetUPD());
        }
    }
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

// A class typed by its code into クラス, with twelve classes, on an event of class 2: "1" is
// class 1 and "10" class 10, never another that begins with the code; "13", which no class
// has, is refused in a box that takes the focus, whether Enter, Tab, a click elsewhere or the
// save key ended the edit, and the event keeps its class. The save stores what was chosen.
TEST_F(frmMasProgramStoredTest, AClassTypedByItsCodeIsTheClassOfThatCode) {
    for (int n = 3; n <= 12; ++n)
        exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (?, ?)"), {n, QStringLiteral("クラス%1").arg(n)});
    exec(QStringLiteral("UPDATE プログラム SET クラス番号 = 2"));
    openScreen();
    const int col = frmMasProgram::kClass;
    ASSERT_EQ(QStringLiteral("2:中学生"), grid().text(col, 1));
    RealMsgBoxes real;
    const struct {
        const char* name;
        std::function<void(SpreadGrid&)> end;
    } endings[] = {
        {"Enter", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Return); }},
        {"Tab", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Tab); }},
        {"a click on another cell", [](SpreadGrid& g) { clickCell(g, frmMasProgram::kNo, 3); }},
        {"F5", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_F5); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        real.clear();
        const std::vector<QStringList> before = allCells(grid());
        clickCell(grid(), col, 1);
        typeKeys(grid(), QStringLiteral("13"));
        ending.end(grid());
        real.waitForAnswers(1);
        EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, real.texts());
        EXPECT_EQ(before, allCells(grid()));
        EXPECT_EQ(col, grid().activeCol());
        EXPECT_EQ(1, grid().activeRow());
        EXPECT_FALSE(screen->GetUPD());
        if (grid().isEditing()) pressKey(grid(), Qt::Key_Escape);
    }
    EXPECT_EQ(QStringLiteral("2"), stored(1, QStringLiteral("クラス番号")));

    real.clear();
    for (const auto& [typed, row, item] : {std::tuple{"1", 1, "1:小学生"}, std::tuple{"10", 2, "10:クラス10"}}) {
        SCOPED_TRACE(typed);
        clickCell(grid(), col, row);
        typeKeys(grid(), QString::fromUtf8(typed));
        pressKey(grid(), Qt::Key_Return);
        EXPECT_EQ(QString::fromUtf8(item), grid().text(col, row));
    }
    EXPECT_TRUE(real.texts().isEmpty()) << real.texts().join(u'|').toStdString();
    ScriptedMsgBox scripted;
    QTest::keyClick(keyTarget(grid()), Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(QStringList{kSaved}, scripted.prompts());
    EXPECT_EQ(QStringLiteral("1"), stored(1, QStringLiteral("クラス番号")));
    EXPECT_EQ(QStringLiteral("10"), stored(2, QStringLiteral("クラス番号")));
    EXPECT_EQ(QStringLiteral("2"), stored(3, QStringLiteral("クラス番号")));
}

// A time typed in 開始時刻 and Tab: 競技面's list opens on the row's own item (「0:  」 for the
// cell's 「0:なし」). ↓ commits it as it is and moves to the next row; Home and 2 then type
// into that row's №, never into the list above. The list changes when it is opened.
TEST_F(frmMasProgramStoredTest, DownFromAnOpenListThenHomeAndANumberTypeIntoTheNextRow) {
    openScreen();
    clickCell(grid(), frmMasProgram::kStart, 1);
    typeKeys(grid(), QStringLiteral("0900"));
    pressKey(grid(), Qt::Key_Tab);
    auto* list = qobject_cast<QComboBox*>(grid().view()->activeEditor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QStringLiteral("0:  "), list->currentText());
    const std::vector<QStringList> typed = allCells(grid());
    EXPECT_EQ(QStringLiteral("09:00"), grid().text(frmMasProgram::kStart, 1));
    pressKey(grid(), Qt::Key_Down);
    EXPECT_FALSE(grid().isEditing());
    EXPECT_EQ(2, grid().activeRow());
    EXPECT_EQ(frmMasProgram::kSide, grid().activeCol());
    EXPECT_EQ(typed, allCells(grid()));
    EXPECT_EQ(QString(), grid().text(0, 2)) << "the row below is not marked changed";

    pressKey(grid(), Qt::Key_Home);
    typeKeys(grid(), QStringLiteral("2"));
    EXPECT_EQ(2, grid().activeRow());
    EXPECT_EQ(frmMasProgram::kNo, grid().activeCol());
    EXPECT_EQ(QStringLiteral("2"), grid().editText());
    pressKey(grid(), Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("0:なし"), grid().text(frmMasProgram::kSide, 1));
    EXPECT_EQ(typed, allCells(grid()));
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("09:00"), stored(1, QStringLiteral("時間")));
    EXPECT_EQ(QStringLiteral("0"), stored(1, QStringLiteral("競技面")));
    EXPECT_EQ(QStringLiteral("0"), stored(2, QStringLiteral("競技面")));

    // The list changes when it is opened (Alt+↓) and chosen from: ↓ inside the opened list
    // goes to the next item, Enter takes it, and the row is changed and saved so.
    clickCell(grid(), frmMasProgram::kStart, 1);
    pressKey(grid(), Qt::Key_F2);
    pressKey(grid(), Qt::Key_Tab);
    list = qobject_cast<QComboBox*>(grid().view()->activeEditor());
    ASSERT_NE(list, nullptr);
    pressKey(grid(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("1:A面"), list->currentText());
    EXPECT_FALSE(screen->GetUPD());
    pressKey(grid(), Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("1:A面"), grid().text(frmMasProgram::kSide, 1));
    EXPECT_EQ(QStringLiteral("*"), grid().text(0, 1));
    EXPECT_TRUE(screen->GetUPD());
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1"), stored(1, QStringLiteral("競技面")));
}
