// The relay team screen: its cells filled from one another, the stored forms
// of its codes, its row checks, the columns that follow the meet settings, and
// new numbers taken beside another terminal.
#include <QComboBox>
#include <QPushButton>

#include "OrganisationScreenTest.h"
#include "setup/frmMasTeam.h"
#include "support/RealMsgBoxes.h"

class frmMasTeamTest : public OrganisationScreenTest<frmMasTeam> {
protected:
    using T = frmMasTeam;

    void SetUp() override {
        OrganisationScreenTest::SetUp();
        exec(QStringLiteral("UPDATE 大会設定 SET 団体名 = 1, クラス分け = 1"));
        exec(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (12, 'Ｂクラブ', 'ﾋﾞｰｸﾗﾌﾞ')"));
        exec(QStringLiteral("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (13, '東京都  ')"));
        exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (2, '一般男子')"));
    }

    void team(int no, const QString& name, const QString& school, int sex = 1) {
        exec(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 学校, 性別, 種目, 距離, "
                            "加盟団体番号, クラス番号, エントリータイム, 登録団体, 不参加, オープン, ポイント対象外) "
                            "VALUES (?, ?, 'ｶﾅ', ?, ?, 'リレー', ' 200m', 13, 2, ' 1:50.00', '0', 0, 1, 0)"),
             {no, name, school, sex});
    }

    // Picks the item of a drop-down cell that reads `text`, with the keyboard.
    void choose(int col, int row, const QString& text) { chooseListItem(grid(), col, row, text); }

    QStringList stored() {
        return rows(QStringLiteral("SELECT チーム番号, チーム名, ヨミガナ, 所属番号, 加盟団体番号, 学校, 性別, 種目, 距離, "
                                   "クラス番号, エントリータイム, 登録団体, 不参加, オープン, ポイント対象外 "
                                   "FROM チームマスター ORDER BY チーム番号"));
    }
};

// An affiliation number no affiliation has is refused, said once, whichever key ends it:
// "1" with affiliation 12 only is neither 1 nor 12, and the cell keeps what it held.
TEST_F(frmMasTeamTest, AnAffiliationNumberNoAffiliationHasIsRefused) {
    openScreen();
    typeIntoCell(grid(), T::kShozoku, 1, QStringLiteral("12"));
    ASSERT_EQ(QStringLiteral("12"), grid().text(T::kShozoku, 1));
    for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(end == Qt::Key_Return ? "Enter" : "Tab");
        boxes.clear();
        clickCell(grid(), T::kShozoku, 1);
        typeKeys(grid(), QStringLiteral("1"));
        pressKey(grid(), end);
        if (grid().isEditing()) pressKey(grid(), Qt::Key_Escape);
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力された所属番号は未登録です。")});
        EXPECT_EQ(QStringLiteral("12"), grid().text(T::kShozoku, 1));
        EXPECT_EQ(QStringLiteral("Ｂクラブ"), grid().text(T::kName, 1));
    }
}

TEST_F(frmMasTeamTest, ANewTeamIsFilledFromItsAffiliationAndSaved) {
    openScreen();
    EXPECT_EQ(QStringLiteral("ﾘﾚｰﾁｰﾑ登録"), screen->windowTitle());
    EXPECT_EQ(QStringLiteral("加盟"), grid().text(T::kBody, 0));
    EXPECT_TRUE(grid().colHidden(T::kMark));
    choose(T::kShozoku, 1, QStringLiteral("12:Ｂクラブ"));
    EXPECT_EQ(QStringLiteral("12"), grid().text(T::kShozoku, 1));
    EXPECT_EQ(QStringLiteral("Ｂクラブ"), grid().text(T::kName, 1));
    EXPECT_EQ(QStringLiteral("ﾋﾞｰｸﾗﾌﾞ"), grid().text(T::kKana, 1));
    EXPECT_EQ(QStringLiteral("5:一般"), grid().text(T::kSchool, 1));
    choose(T::kBody, 1, QStringLiteral("13:東京都"));
    choose(T::kSex, 1, QStringLiteral("2:女子"));
    choose(T::kStroke, 1, QStringLiteral("7:メドレーリレー"));
    choose(T::kDistance, 1, QStringLiteral("4: 200m"));
    choose(T::kClass, 1, QStringLiteral("2:一般男子"));
    typeIntoCell(grid(), T::kEntryTime, 1, QStringLiteral("105.3"));
    EXPECT_EQ(QStringLiteral(" 1:05.30"), grid().text(T::kEntryTime, 1));
    clickCell(grid(), T::kOpen, 1);
    QTest::keyClick(grid().view(), Qt::Key_Space);
    EXPECT_EQ(QStringLiteral("1"), grid().text(T::kOpen, 1));

    // An affiliation number typed into the list cell is taken as well.
    typeIntoCell(grid(), T::kShozoku, 2, QStringLiteral("12"));
    EXPECT_EQ(QStringLiteral("12"), grid().text(T::kShozoku, 2));
    EXPECT_EQ(QStringLiteral("Ｂクラブ"), grid().text(T::kName, 2));
    grid().setText(T::kShozoku, 2, QString());
    grid().setText(T::kName, 2, QString());
    grid().setText(T::kKana, 2, QString());
    // A second team with only a name and a sex: 一般, no time. (Typed without
    // the input method, the name has no reading.)
    typeIntoCell(grid(), T::kName, 2, QStringLiteral("Ｃ"));
    choose(T::kSex, 2, QStringLiteral("1:男子"));
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_EQ(QStringList{kSavedText}, boxes.prompts());
    EXPECT_EQ((QStringList{"1|Ｂクラブ|ﾋﾞｰｸﾗﾌﾞ|12|13|一般|2|メドレーリレー| 200m|2| 1:05.30||false|true|false",
                           "2|Ｃ||0|0|一般|1|||0|99:99.99||false|false|false"}),
              stored());

    ASSERT_TRUE(host.close(screen));
    openScreen();
    EXPECT_EQ((QStringList{"", "1", "12", "Ｂクラブ", "ﾋﾞｰｸﾗﾌﾞ", "13:東京都", "5:一般", "2:女子", "7:メドレーリレー",
                           "4: 200m", "2:一般男子", " 1:05.30", ""}),
              gridRow(1, 12));
    EXPECT_EQ(QStringLiteral("        "), grid().text(T::kEntryTime, 2));
}

TEST_F(frmMasTeamTest, ElementaryTeamsShowAsSchoolTypeAndStayStoredAsGakudou) {
    team(1, QStringLiteral("Ａ"), QStringLiteral("学童"));
    team(2, QStringLiteral("Ｂ"), QString());
    openScreen();
    EXPECT_EQ(QStringLiteral("1:小学"), grid().text(T::kSchool, 1));
    EXPECT_EQ(QStringLiteral("5:一般"), grid().text(T::kSchool, 2));
    EXPECT_EQ(QString(), grid().text(T::kRegBody, 1));  // a registering body of "0"
    EXPECT_EQ(QStringLiteral("1"), grid().text(T::kOpen, 1));
    typeIntoCell(grid(), T::kKana, 1, QStringLiteral("ｴｰ"));
    typeIntoCell(grid(), T::kKana, 2, QStringLiteral("ﾋﾞｰ"));
    boxes.answer(vbOK);
    ASSERT_TRUE(screen->SaveData());
    EXPECT_EQ((QStringList{"学童", "一般"}), rows(QStringLiteral("SELECT 学校 FROM チームマスター ORDER BY チーム番号")));
    EXPECT_EQ(QStringLiteral("true"), rows(QStringLiteral("SELECT オープン FROM チームマスター WHERE チーム番号 = 1"))[0]);
}

TEST_F(frmMasTeamTest, RowChecksNameTheirCells) {
    openScreen();
    typeIntoCell(grid(), T::kEntryTime, 1, QStringLiteral("65.3"));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("タイム入力チェック"), boxes.last().title);
    EXPECT_EQ(QString(), grid().text(T::kEntryTime, 1));
    EXPECT_EQ(QStringLiteral("65.3"), grid().editText());
    pressKey(grid(), Qt::Key_Escape);
    // A time the row takes fills the row's defaults.
    typeIntoCell(grid(), T::kEntryTime, 1, QStringLiteral("1:05.3"));
    EXPECT_EQ(QStringLiteral(" 1:05.30"), grid().text(T::kEntryTime, 1));

    struct Case {
        int col;
        QString text;
        QString message;
    };
    // Each case on the row as the previous one left it.
    const std::vector<Case> cases{
        {T::kShozoku, "x1", "所属№は数値を入力してください。"},
        {T::kShozoku, "", "ﾁｰﾑ名が入力されていません。入力してください。"},
        {T::kName, "Ｄ", "性別が入力されていません。入力してください。"},
        {T::kSex, "3:混合", "ｴﾝﾄﾘｰﾀｲﾑが正しく入力されていません。確認して下さい。"},
    };
    grid().setText(T::kEntryTime, 1, QStringLiteral("1:75"));
    for (const Case& c : cases) {
        grid().setText(c.col, 1, c.text);
        boxes.clear();
        boxes.answer(vbOK);
        EXPECT_FALSE(screen->SaveData()) << c.message.toStdString();
        EXPECT_EQ(QStringList{c.message}, boxes.prompts());
        EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
    }
    grid().setText(T::kSchool, 1, QString());
    grid().setText(T::kEntryTime, 1, QString());
    boxes.clear();
    boxes.answer(vbOK);
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{QStringLiteral("学種が入力されていません。入力してください。")}, boxes.prompts());
    EXPECT_EQ(T::kSchool, grid().activeCol());
}

TEST_F(frmMasTeamTest, NewNumbersFollowTheLargestAndNeverTakeAnotherTerminalsTeam) {
    team(1, QStringLiteral("Ａ"), QStringLiteral("一般"));
    openScreen();
    typeIntoCell(grid(), T::kName, 2, QStringLiteral("Ｂ"));
    choose(T::kSex, 2, QStringLiteral("1:男子"));
    typeIntoCell(grid(), T::kName, 3, QStringLiteral("Ｃ"));
    choose(T::kSex, 3, QStringLiteral("1:男子"));
    typeIntoCell(grid(), T::kNo, 4, QStringLiteral("9"));
    typeIntoCell(grid(), T::kName, 4, QStringLiteral("Ｄ"));
    choose(T::kSex, 4, QStringLiteral("1:男子"));
    // Another terminal saves team 2 meanwhile (this screen takes no write mark).
    two().use();
    two().db().Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 学校, 性別) VALUES (2, 'よそ', '一般', 1)"));
    one().use();
    boxes.answer(vbOK);
    ASSERT_TRUE(screen->SaveData());
    EXPECT_EQ((QStringList{"1|Ａ", "2|よそ", "3|Ｂ", "4|Ｃ", "9|Ｄ"}),
              rows(QStringLiteral("SELECT チーム番号, チーム名 FROM チームマスター ORDER BY チーム番号")));
    EXPECT_TRUE(grid().lock(T::kNo, 5));

    // A typed number that another terminal has stored meanwhile is refused.
    typeIntoCell(grid(), T::kNo, 6, QStringLiteral("10"));
    typeIntoCell(grid(), T::kName, 6, QStringLiteral("Ｅ"));
    choose(T::kSex, 6, QStringLiteral("1:男子"));
    exec(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 学校, 性別) VALUES (10, 'よそ2', '一般', 1)"));
    boxes.clear();
    boxes.answer(vbOK);
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{QStringLiteral("№ 10 は既に登録されています。正しく設定してください。")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("よそ2"), scalar(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 10")).toString());
}

// A typed team number that clashes with a stored team, refused in a real box after a
// click on the save button: the cursor is on the typed number, whose cell the keys
// typed next change; the stored team's number cannot be typed over.
TEST_F(frmMasTeamTest, AfterARefusedTeamNumberTheKeysGoToItsCell) {
    team(1, QStringLiteral("Ａ"), QStringLiteral("一般"));
    openScreen();
    typeIntoCell(grid(), T::kNo, 2, QStringLiteral("1"));
    typeIntoCell(grid(), T::kName, 2, QStringLiteral("Ｂ"));
    choose(T::kSex, 2, QStringLiteral("1:男子"));
    RealMsgBoxes real;
    screen->CmdSave->setFocus(Qt::MouseFocusReason);  // as a person's click leaves it
    QTest::mouseClick(screen->CmdSave, Qt::LeftButton);
    real.waitForAnswers(1);
    EXPECT_EQ(QStringList{QStringLiteral("1行目で番号が重複しています。正しく設定してください。")}, real.texts());
    EXPECT_TRUE(grid().containsFocus());
    EXPECT_EQ(T::kNo, grid().activeCol());
    EXPECT_EQ(2, grid().activeRow());

    typeKeys(grid(), QStringLiteral("11"));
    QTest::keyClick(keyTarget(grid()), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("1"), grid().text(T::kNo, 1));
    EXPECT_EQ(QStringLiteral("11"), grid().text(T::kNo, 2));
    EXPECT_EQ(QStringLiteral("Ｂ"), grid().text(T::kName, 2));
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT COUNT(*) FROM チームマスター WHERE チーム番号 <> 1")).toInt());
}

TEST_F(frmMasTeamTest, ColumnsFollowTheMeetSettings) {
    exec(QStringLiteral("UPDATE 大会設定 SET 団体名 = 3, クラス分け = 0"));
    team(1, QStringLiteral("Ａ"), QStringLiteral("一般"));
    openScreen();
    EXPECT_TRUE(grid().colHidden(T::kBody));
    EXPECT_TRUE(grid().colHidden(T::kClass));
    EXPECT_EQ(QString(), grid().text(T::kBody, 1));
    EXPECT_EQ(QStringLiteral("2:一般男子"), grid().text(T::kClass, 1));  // loaded though hidden
    typeIntoCell(grid(), T::kKana, 1, QStringLiteral("ｱ"));
    boxes.answer(vbOK);
    ASSERT_TRUE(screen->SaveData());
    // The hidden columns were not edited: the body and the class stay as stored.
    EXPECT_EQ(QStringList{"13|2"}, rows(QStringLiteral("SELECT 加盟団体番号, クラス番号 FROM チームマスター")));

    exec(QStringLiteral("UPDATE 大会設定 SET 団体名 = 2"));
    host.area->setActiveSubWindow(nullptr);
    host.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
    QApplication::processEvents();
    EXPECT_FALSE(grid().colHidden(T::kBody));
    EXPECT_EQ(QStringLiteral("団体"), grid().text(T::kBody, 0));
}

TEST_F(frmMasTeamTest, SortedRowsKeepTheirTeamsAndDeletedOnesLeaveTheTable) {
    team(1, QStringLiteral("Ｃ"), QStringLiteral("一般"), 2);
    team(2, QStringLiteral("Ａ"), QStringLiteral("一般"), 1);
    team(3, QStringLiteral("Ｂ"), QStringLiteral("一般"), 3);
    openScreen();
    clickColHeader(grid(), T::kSex);
    EXPECT_EQ((QStringList{"2", "1", "3", ""}), column(grid(), T::kNo));
    EXPECT_EQ(2, grid().rowItemData(1));
    EXPECT_EQ(3, grid().rowItemData(3));
    typeIntoCell(grid(), T::kKana, 1, QStringLiteral("ｴｰ"));
    clickRowHeader(grid(), 2);
    host.editMenu->mnuEditDelete()->trigger();
    boxes.answer(vbOK);
    screen->CmdSave_Click();
    EXPECT_EQ((QStringList{"2|ｴｰ", "3|ｶﾅ"}), rows(QStringLiteral("SELECT チーム番号, ヨミガナ FROM チームマスター ORDER BY チーム番号")));
    EXPECT_EQ((QStringList{"2", "3", ""}), column(grid(), T::kNo));
}

TEST_F(frmMasTeamTest, ABodyNumberTheListDoesNotHoldIsShownAndKept) {
    team(1, QStringLiteral("Ａ"), QStringLiteral("一般"));
    exec(QStringLiteral("UPDATE チームマスター SET 加盟団体番号 = 27"));
    openScreen();
    EXPECT_EQ(QStringLiteral("27:"), grid().text(T::kBody, 1));
    // Any other cell of the row edited: the body number stays.
    typeIntoCell(grid(), T::kKana, 1, QStringLiteral("ｴｰ"));
    choose(T::kSex, 1, QStringLiteral("2:女子"));
    boxes.answer(vbOK);
    ASSERT_TRUE(screen->SaveData());
    EXPECT_EQ(QStringList{"27|ｴｰ|2"}, rows(QStringLiteral("SELECT 加盟団体番号, ヨミガナ, 性別 FROM チームマスター")));
    EXPECT_EQ(QStringLiteral("27:"), grid().text(T::kBody, 1));
    // The body chosen from the list replaces it.
    choose(T::kBody, 1, QStringLiteral("13:東京都"));
    boxes.answer(vbOK);
    ASSERT_TRUE(screen->SaveData());
    EXPECT_EQ(QStringList{"13"}, rows(QStringLiteral("SELECT 加盟団体番号 FROM チームマスター")));
}

// A refused entry time or reading changes nothing, the screen's changed state included:
// after Esc, the grid holds what was stored, and closing asks nothing.
TEST_F(frmMasTeamTest, ARefusedEditDroppedWithEscapeLeavesTheScreenUnchanged) {
    team(1, QStringLiteral("Ａ"), QStringLiteral("一般"));
    openScreen();
    const std::vector<QStringList> loaded = allCells(grid());
    const struct {
        int col;
        const char* typed;
        const char* message;
    } cases[] = {
        {T::kEntryTime, "abc", "入力範囲外です。"},
        {T::kKana, "えー", "半角のみの入力です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        clickCell(grid(), c.col, 1);
        typeKeys(grid(), QString::fromUtf8(c.typed));
        pressKey(grid(), Qt::Key_Return);
        EXPECT_EQ(QStringList{QString::fromUtf8(c.message)}, boxes.prompts());
        ASSERT_TRUE(grid().isEditing());
        pressKey(grid(), Qt::Key_Escape);
        EXPECT_FALSE(grid().isEditing());
        EXPECT_EQ(loaded, allCells(grid()));
        EXPECT_FALSE(screen->GetUPD());
    }
    boxes.clear();
    EXPECT_TRUE(host.close(screen));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

// A team deleted here that another terminal changed meanwhile is asked about before it
// leaves the table; one nobody else touched goes without a word.
TEST_F(frmMasTeamTest, ATeamChangedElsewhereIsAskedAboutBeforeItIsDeleted) {
    team(1, QStringLiteral("Ａ"), QStringLiteral("一般"));
    team(2, QStringLiteral("Ｂ"), QStringLiteral("一般"));
    team(3, QStringLiteral("Ｃ"), QStringLiteral("一般"));
    openScreen();
    two().db().Execute(QStringLiteral("UPDATE チームマスター SET チーム名 = 'Ｃ改' WHERE チーム番号 = 3"));
    two().db().Execute(QStringLiteral("UPDATE チームマスター SET エントリータイム = ' 1:45.00' WHERE チーム番号 = 1"));
    for (int row : {2, 3}) {
        clickRowHeader(grid(), row);
        host.editMenu->mnuEditDelete()->trigger();
    }
    const QString question = QStringLiteral(
        "次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n3行目 ﾁｰﾑ名\r\n"
        "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
    boxes.clear();
    boxes.answer(vbNo);
    press(Qt::Key_F5);
    EXPECT_EQ(QStringList{question}, boxes.prompts());
    EXPECT_EQ((QStringList{"1|Ａ", "2|Ｂ", "3|Ｃ改"}), rows(QStringLiteral("SELECT チーム番号, チーム名 FROM チームマスター ORDER BY チーム番号")));
    EXPECT_TRUE(screen->GetUPD());
    EXPECT_EQ(0, marksHeld());
    boxes.clear();
    boxes.answer(vbYes).answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_EQ((QStringList{question, kSavedText}), boxes.prompts());
    // Team 1, which this screen left alone, keeps the other terminal's entry time.
    EXPECT_EQ(QStringList{"1|Ａ| 1:45.00"},
              rows(QStringLiteral("SELECT チーム番号, チーム名, エントリータイム FROM チームマスター ORDER BY チーム番号")));
}
