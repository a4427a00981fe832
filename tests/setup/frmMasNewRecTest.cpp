// The record master screen driven offscreen: records, standards and entry
// limits of classes entered, saved and shown again; the refused inputs and the
// write mark.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>

#include "ScreenHost.h"
#include "TwoTerminalMeet.h"
#include "platform/db/MeetConnection.h"
#include "setup/frmMasNewRec.h"
#include "meet/WriteMarks.h"
#include "support/RealMsgBoxes.h"

using namespace gridtest;

namespace {

const QString kSaved = QStringLiteral("入力内容を保存しました");
QString line(const QStringList& cells) { return cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n"); }

}  // namespace

class frmMasNewRecTest : public MeetTest {
protected:
    void SetUp() override {
        MeetTest::SetUp();
        exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = 1"));
        exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学生'), (3, '中学生')"));
        exec(QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象) VALUES "
                            "(3, 1, '大会', 'GR', '')"));
    }
    frmMasNewRec* openScreen() {
        screen = host.open(new frmMasNewRec);
        return screen;
    }
    SpreadGrid& shown() { return *screen->gridOf(screen->family()); }
    void paste(int row, const QString& text) {
        QApplication::clipboard()->setText(text);
        clickCell(shown(), 1, row);
        host.editMenu->mnuEditPaste()->trigger();
    }
    QStringList stored(int group, int kind, int sex) {
        QStringList out;
        Recordset rs = one().db().OpenRecordset(
            QStringLiteral("SELECT * FROM 新記録 WHERE 記録区分番号 = ? AND 記録名称番号 = ? AND 性別 = ? "
                           "ORDER BY 種目, 距離"),
            {group, kind, sex}, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (const char16_t* c : {u"種目", u"距離", u"記録", u"日付", u"記録保持者", u"所属", u"会場"}) {
                const QVariant v = rs.value(QString::fromUtf16(c));
                r << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << r.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
    void save() {
        boxes.clear();
        screen->CmdSave_Click();
    }

    ScreenHost host;
    frmMasNewRec* screen = nullptr;
};

TEST_F(frmMasNewRecTest, RecordsStandardsAndEntryLimitsOfClassesAreSavedAndShownAgain) {
    openScreen();
    EXPECT_EQ(QStringLiteral("新記録登録"), screen->windowTitle());
    ASSERT_EQ(3, screen->CmbCls->count());
    EXPECT_EQ(QStringLiteral("  0: 優先記録"), screen->CmbCls->itemText(0));
    EXPECT_EQ(QStringLiteral("  3: 中学生"), screen->CmbCls->itemText(2));
    EXPECT_EQ(QStringLiteral(" 1: 世界"), screen->CmbName->itemText(0));
    EXPECT_TRUE(screen->vasNew->isVisible());

    // Records of the priority group, men, world records; times typed are normalised.
    paste(1, line({"1:自由形", "2:  50m", "", "2024/07/01", "山田", "東京ＳＣ", "東京"}));
    typeIntoCell(shown(), 3, 1, QStringLiteral("21.3"));
    EXPECT_EQ(QStringLiteral("   21.30"), shown().text(3, 1));
    boxes.clear();
    typeIntoCell(shown(), 3, 1, QStringLiteral("61"));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("タイム入力チェック"), boxes.last().title);
    // The cell keeps its time; its editor is open again on what was typed.
    EXPECT_EQ(QStringLiteral("   21.30"), shown().text(3, 1));
    EXPECT_EQ(QStringLiteral("61"), shown().editText());
    EXPECT_EQ(3, shown().activeCol());
    pressKey(shown(), Qt::Key_Escape);
    typeIntoCell(shown(), 3, 1, QStringLiteral("1:2.34"));
    EXPECT_EQ(QStringLiteral(" 1:02.34"), shown().text(3, 1));
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(QStringList{"自由形|  50m| 1:02.34|2024/07/01|山田|東京ＳＣ|東京"}, stored(0, 1, 1));

    // Standard 2 of class 3: group 203, kind 2.
    screen->OptStd->setChecked(true);
    screen->CmbCls->setCurrentIndex(2);
    screen->CmbName->setCurrentIndex(1);
    EXPECT_TRUE(screen->vasStd->isVisible());
    EXPECT_EQ(QStringLiteral(" 2: 標準２"), screen->CmbName->currentText());
    paste(1, line({"2:背泳ぎ", "3: 100m", "1:05.5"}));
    save();
    EXPECT_EQ(QStringList{"背泳ぎ| 100m| 1:05.50|<null>|<null>|<null>|<null>"}, stored(203, 2, 1));

    // Entry limits of class 1, women: an empty time is no limit, an empty count no count check.
    screen->OptEnt->setChecked(true);
    screen->CmbCls->setCurrentIndex(1);
    screen->OptF->setChecked(true);
    EXPECT_TRUE(screen->vasEnt->isVisible());
    EXPECT_FALSE(screen->CmbName->isVisible());
    paste(1, line({"1:自由形", "3: 100m", "", "", ""}) + line({"6:リレー", "4: 200m", "2:30.00", "2", "1：不可"}));
    boxes.clear();
    typeIntoCell(shown(), 4, 1, QStringLiteral("100"));
    EXPECT_EQ(QStringList{QStringLiteral("0から99まで値を入力してください。")}, boxes.prompts());
    EXPECT_EQ(QString(), shown().text(4, 1));
    pressKey(shown(), Qt::Key_Escape);
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    QStringList limits{"リレー| 200m| 2:30.00|2|1|<null>|<null>", "自由形| 100m|59:59.99|<null>|0|<null>|<null>"};
    limits.sort();
    EXPECT_EQ(limits, stored(1001, 0, 2));

    ASSERT_TRUE(host.close(screen));
    openScreen();
    screen->OptEnt->setChecked(true);
    screen->CmbCls->setCurrentIndex(1);
    screen->OptF->setChecked(true);
    EXPECT_EQ((QStringList{"1:自由形", "6:リレー", ""}), column(shown(), 1));
    EXPECT_EQ((QStringList{"", "2", ""}), column(shown(), 4));
    EXPECT_EQ((QStringList{"0：許可", "1：不可", ""}), column(shown(), 5));
    screen->OptNew->setChecked(true);
    screen->CmbCls->setCurrentIndex(0);
    screen->OptM->setChecked(true);
    EXPECT_EQ(QStringLiteral("山田"), shown().text(5, 1));
}

TEST_F(frmMasNewRecTest, AChangedPairReplacesItsRowAndDeletedRowsLeaveTheTable) {
    exec(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES "
                        "(0, 2, 1, '自由形', '  50m', '   22.00'), (0, 2, 1, '平泳ぎ', ' 100m', ' 1:00.00')"));
    openScreen();
    screen->CmbName->setCurrentIndex(1);
    ASSERT_EQ((QStringList{"1:自由形", "3:平泳ぎ", ""}), column(shown(), 1));
    // Row 1 becomes 100 m; row 2 is deleted, and a new row takes its pair.
    paste(1, QStringLiteral("1:自由形\t3: 100m"));
    clickRowHeader(shown(), 2);
    host.editMenu->mnuEditDelete()->trigger();
    paste(3, line({"3:平泳ぎ", "3: 100m", "1:01.00"}));
    save();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    QStringList expected{"平泳ぎ| 100m| 1:01.00||||", "自由形| 100m|   22.00||||"};
    expected.sort();
    EXPECT_EQ(expected, stored(0, 2, 1));
}

TEST_F(frmMasNewRecTest, BadRowsAreRefusedWithTheirMessages) {
    openScreen();
    struct Case {
        QString rows;
        QString message;
        int col;
        int row;
    };
    const std::vector<Case> cases{
        {line({"1:自由形", "", "   30.00"}), QStringLiteral("距離が入力されていません。入力してください。"), 2, 1},
        {line({"1:自由形", "2:  50m", ""}), QStringLiteral("記録が入力されていません。入力してください。"), 3, 1},
        {line({"1:自由形", "2:  50m", "   30.00"}) + line({"1:自由形", "2:  50m", "   31.00"}),
         QStringLiteral("2行目でエントリーが重複しています。正しく設定してください。"), 1, 1},
    };
    for (const Case& c : cases) {
        screen->vasNew->setMaxRows(0);
        screen->vasNew->setMaxRows(1);
        paste(1, c.rows);
        save();
        EXPECT_EQ(QStringList{c.message}, boxes.prompts());
        EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
        EXPECT_EQ(c.col, shown().activeCol()) << c.message.toStdString();
        EXPECT_EQ(c.row, shown().activeRow()) << c.message.toStdString();
    }
    EXPECT_TRUE(stored(0, 1, 1).isEmpty());
}

TEST_F(frmMasNewRecTest, TheMarkHeldElsewhereAndAFailedSaveOnAChangeKeepTheSliceAndItsEdits) {
    openScreen();
    paste(1, line({"1:自由形", "2:  50m", "   30.00"}));
    ASSERT_TRUE(DBWrite_Check(1018, true));
    two().use();
    save();
    EXPECT_EQ(QStringList{QStringLiteral("他の処理で新記録の登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    EXPECT_TRUE(screen->GetUPD());
    // Choosing women: the save asked for fails on the mark; the men's slice stays on the screen.
    boxes.clear();
    boxes.answer(vbYes);
    screen->OptF->setChecked(true);
    EXPECT_EQ((QStringList{QStringLiteral("内容が変更されています。保存しますか？"),
                           QStringLiteral("他の処理で新記録の登録中です。\r\nこの登録処理は中断します。ご確認ください。"),
                           QStringLiteral("登録できませんでした")}),
              boxes.prompts());
    EXPECT_TRUE(screen->OptM->isChecked());
    EXPECT_EQ(QStringLiteral("   30.00"), shown().text(3, 1));
    one().use();
    ASSERT_TRUE(DBWrite_Check(1018, false));
    two().use();
    boxes.clear();
    boxes.answer(vbYes);
    screen->OptF->setChecked(true);
    EXPECT_EQ(QStringList{"自由形|  50m|   30.00||||"}, stored(0, 1, 1));
    EXPECT_EQ(QString(), shown().text(1, 1));
}

TEST_F(frmMasNewRecTest, ATimeStillBeingTypedGoesThroughItsCheckBeforeF5) {
    openScreen();
    paste(1, line({"1:自由形", "2:  50m", "   25.00"}));
    clickCell(shown(), 3, 1);
    typeKeys(shown(), QStringLiteral("21.3"));
    ASSERT_TRUE(shown().isEditing());
    boxes.clear();
    QTest::keyClick(keyTarget(shown()), Qt::Key_F5);
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ(QStringList{"自由形|  50m|   21.30||||"}, stored(0, 1, 1));

    // Refused: nothing else happens, the stored record stays.
    clickCell(shown(), 3, 1);
    typeKeys(shown(), QStringLiteral("61"));
    boxes.clear();
    QTest::keyClick(keyTarget(shown()), Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力範囲外です。"}, boxes.prompts());
    EXPECT_EQ(QStringList{"自由形|  50m|   21.30||||"}, stored(0, 1, 1));
}

// A record refused in a real box: the cell keeps its time, the editor opens again on
// the refused text, and the keys typed next correct the record, not the distance.
TEST_F(frmMasNewRecTest, ARefusedRecordKeepsItsTimeAndTheNextKeysCorrectIt) {
    openScreen();
    paste(1, line({"1:自由形", "2:  50m", "   25.00"}));
    paste(2, line({"1:自由形", "3: 100m", "   55.00"}));
    const auto before = allCells(shown());
    RealMsgBoxes real;
    clickCell(shown(), 3, 1);
    typeKeys(shown(), QStringLiteral("61"));
    QTest::keyClick(keyTarget(shown()), Qt::Key_Return);
    real.waitForAnswers(1);
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, real.texts());
    EXPECT_EQ(before, allCells(shown()));
    EXPECT_EQ(3, shown().activeCol());
    EXPECT_EQ(1, shown().activeRow());

    typeKeys(shown(), QStringLiteral("24.5"));
    QTest::keyClick(keyTarget(shown()), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("   24.50"), shown().text(3, 1));
    const auto after = allCells(shown());
    EXPECT_EQ(before[0][2], after[0][2]);  // the distance
    EXPECT_EQ(before[1], after[1]);
    EXPECT_EQ(1, real.texts().size());
}

// An affiliation longer than its 16 bytes is cut with a message, and the cut text is
// what the cell keeps: whichever key or click ended the edit, the cell stays the active
// one, Enter takes the cut text as it is, and the save stores it.
TEST_F(frmMasNewRecTest, AnAffiliationTooLongIsKeptCutAndTheCellStaysActive) {
    const int club = 6;
    struct Ending {
        const char* name;
        std::function<void(SpreadGrid&)> end;
    };
    const Ending endings[] = {
        {"Enter", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Return); }},
        {"Tab", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Tab); }},
        {"a click on the next row", [](SpreadGrid& g) { clickCell(g, 1, 2); }},
    };
    openScreen();
    paste(1, line({"1:自由形", "2:  50m", "   25.00"}));
    paste(2, line({"1:自由形", "3: 100m", "   55.00"}));
    RealMsgBoxes real;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        real.clear();
        clickCell(shown(), club, 1);
        typeKeys(shown(), QStringLiteral("あいうえおかきくa"));  // 17 bytes
        ending.end(shown());
        real.waitForAnswers(1);
        EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, real.texts());
        EXPECT_EQ(QStringLiteral("あいうえおかきく"), shown().text(club, 1));
        EXPECT_EQ(club, shown().activeCol());
        EXPECT_EQ(1, shown().activeRow());
        EXPECT_TRUE(shown().containsFocus());

        // The cut text stands: Enter on it asks nothing more.
        shown().setEditMode(true);
        QTest::keyClick(keyTarget(shown()), Qt::Key_Return);
        real.waitForAnswers(1);
        EXPECT_EQ(1, real.texts().size());
        EXPECT_EQ(QStringLiteral("あいうえおかきく"), shown().text(club, 1));
    }
    // The next keys typed go into that cell.
    typeKeys(shown(), QStringLiteral("ﾐﾅﾄSC"));
    QTest::keyClick(keyTarget(shown()), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("ﾐﾅﾄSC"), shown().text(club, 1));
    EXPECT_EQ(QStringLiteral("   55.00"), shown().text(3, 2));

    clickCell(shown(), club, 1);
    typeKeys(shown(), QStringLiteral("あいうえおかきくa"));
    QTest::keyClick(keyTarget(shown()), Qt::Key_Return);
    real.waitForAnswers(1);
    real.clear();
    QTest::keyClick(keyTarget(shown()), Qt::Key_F5);
    real.waitForAnswers(1);
    EXPECT_EQ(QStringList{kSaved}, real.texts());
    EXPECT_EQ((QStringList{"自由形|  50m|   25.00|||あいうえおかきく|", "自由形| 100m|   55.00||||"}), stored(0, 1, 1));
}

// The records of the priority group as another terminal's record update finds them,
// with the screen open on them.
class frmMasNewRecOtherWriterTest : public frmMasNewRecTest {
protected:
    void SetUp() override {
        frmMasNewRecTest::SetUp();
        exec(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場) "
                            "VALUES (0, 1, 1, '自由形', '  50m', '   30.00', '2023/05/05', '山田', '東京ＳＣ', '東京'), "
                            "(0, 1, 1, '自由形', ' 100m', ' 1:00.00', '2024/01/01', '旧記録者', '大阪ＳＣ', '大阪')"));
        openScreen();
        // The other terminal's record update stores a new record of 100 m.
        two().db().Execute(QStringLiteral("UPDATE 新記録 SET 記録 = '   59.50', 日付 = '2024/08/01', 記録保持者 = '鈴木三郎', "
                                          "所属 = '横浜ＳＣ', 会場 = '横浜' WHERE RTrim(距離) = ' 100m'"));
    }
    void pressF5() {
        boxes.clear();
        QTest::keyClick(keyTarget(shown()), Qt::Key_F5);
        QApplication::processEvents();
    }
    static QString question(const QString& names) {
        return QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") + names +
               QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
    }
    const QString kOthers = QStringLiteral("自由形| 100m|   59.50|2024/08/01|鈴木三郎|横浜ＳＣ|横浜");
};

TEST_F(frmMasNewRecOtherWriterTest, AChangeToAnotherRowKeepsTheRecordAnotherWriterStored) {
    ASSERT_EQ(QStringLiteral(" 1:00.00"), shown().text(3, 2));
    typeIntoCell(shown(), 3, 1, QStringLiteral("29.8"));
    pressF5();
    EXPECT_EQ(QStringList{kSaved}, boxes.prompts());
    EXPECT_EQ((QStringList{"自由形|  50m|   29.80|2023/05/05|山田|東京ＳＣ|東京", kOthers}), stored(0, 1, 1));
    // The screen shows the slice as stored now.
    EXPECT_EQ(QStringLiteral("   59.50"), shown().text(3, 2));
    EXPECT_EQ(QStringLiteral("鈴木三郎"), shown().text(5, 2));
}

TEST_F(frmMasNewRecOtherWriterTest, ARecordBothChangedIsAskedAboutNamingItsRowAndField) {
    typeIntoCell(shown(), 3, 2, QStringLiteral("58.5"));
    typeIntoCell(shown(), 7, 1, QStringLiteral("千葉"));
    boxes.answer(vbNo);
    pressF5();
    EXPECT_EQ(QStringList{question(QStringLiteral("自由形 100m（記録）"))}, boxes.prompts());
    EXPECT_EQ((QStringList{"自由形|  50m|   30.00|2023/05/05|山田|東京ＳＣ|東京", kOthers}), stored(0, 1, 1));
    EXPECT_TRUE(screen->GetUPD());
    EXPECT_EQ(QStringLiteral("   58.50"), shown().text(3, 2));
    // Yes writes this screen's time; the other writer's holder, date and place stay.
    boxes.answer(vbYes);
    pressF5();
    EXPECT_EQ((QStringList{question(QStringLiteral("自由形 100m（記録）")), kSaved}), boxes.prompts());
    EXPECT_EQ((QStringList{"自由形|  50m|   30.00|2023/05/05|山田|東京ＳＣ|千葉",
                           "自由形| 100m|   58.50|2024/08/01|鈴木三郎|横浜ＳＣ|横浜"}),
              stored(0, 1, 1));
}

// A row whose distance changes leaves its old pair: when another writer changed that
// row meanwhile, its delete is asked about too.
TEST_F(frmMasNewRecOtherWriterTest, ARowMovedToAnotherDistanceIsTheDeleteOfItsOldPair) {
    paste(2, QStringLiteral("1:自由形\t4: 200m"));
    boxes.answer(vbNo);
    pressF5();
    EXPECT_EQ(QStringList{question(QStringLiteral("自由形 100m（記録・樹立日・記録保持者・所属・会場）"))}, boxes.prompts());
    EXPECT_EQ(kOthers, stored(0, 1, 1).value(1));
    boxes.answer(vbYes);
    pressF5();
    EXPECT_EQ(kSaved, boxes.last().prompt);
    EXPECT_EQ((QStringList{"自由形|  50m|   30.00|2023/05/05|山田|東京ＳＣ|東京",
                           "自由形| 200m| 1:00.00|2024/01/01|旧記録者|大阪ＳＣ|大阪"}),
              stored(0, 1, 1));
}

// A row added here whose pair another terminal stored meanwhile: it showed empty at the
// load, so only what the operator typed (the time) is asked about and written; the
// other's holder, date, affiliation and venue stay.
TEST_F(frmMasNewRecOtherWriterTest, ARowAddedOnBothSidesKeepsWhatOnlyTheOtherTyped) {
    paste(3, QStringLiteral("2:背泳ぎ\t2:  50m"));
    typeIntoCell(shown(), 3, 3, QStringLiteral("29"));
    two().db().Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, "
                                      "記録保持者, 所属, 会場) VALUES (0, 1, 1, '背泳ぎ', '  50m', '   29.50', "
                                      "'2024/08/02', '佐藤', 'BCLUB', 'BVENUE')"));
    boxes.answer(vbNo);
    pressF5();
    EXPECT_EQ(QStringList{question(QStringLiteral("背泳ぎ 50m（記録）"))}, boxes.prompts());
    EXPECT_TRUE(stored(0, 1, 1).contains("背泳ぎ|  50m|   29.50|2024/08/02|佐藤|BCLUB|BVENUE"));
    boxes.answer(vbYes);
    pressF5();
    EXPECT_EQ((QStringList{question(QStringLiteral("背泳ぎ 50m（記録）")), kSaved}), boxes.prompts());
    EXPECT_TRUE(stored(0, 1, 1).contains("背泳ぎ|  50m|   29.00|2024/08/02|佐藤|BCLUB|BVENUE"))
        << stored(0, 1, 1).join(u'\n').toStdString();
    // The screen shows the row as stored now.
    const int row = column(shown(), 1).indexOf(QStringLiteral("2:背泳ぎ")) + 1;
    ASSERT_GT(row, 0);
    EXPECT_EQ(QStringLiteral("BCLUB"), shown().text(6, row));
    EXPECT_FALSE(screen->GetUPD());
}
