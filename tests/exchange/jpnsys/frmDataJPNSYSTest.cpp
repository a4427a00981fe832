// The meet information screen driven offscreen through keys and the mouse: opened from
// the Data menu and its tree node, filled from the meet (F1), the meet code split when
// typed whole and built from its parts (F7), saved (F5) byte for byte, read back (F2),
// the output screen opened (F6) only while the file holds what the screen shows, texts
// that must not shift the file's fields, and the question when closing with edits.
#include <gtest/gtest.h>

#include <tuple>

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "exchange/ExchangeMainWindow.h"
#include "exchange/ScreenDriving.h"
#include "common/IniFile.h"
#include "exchange/jpnsys/JpnsysOutputSupport.h"
#include "exchange/jpnsys/MeetInfoFile.h"
#include "exchange/jpnsys/frmDataJPNSYS.h"
#include "platform/box/DateBox.h"
#include "platform/box/NumberBox.h"
#include "platform/box/TextBox.h"
#include "platform/text/TypedDate.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/text/Cp932.h"
#include "setup/frmSetPrint.h"
#include "shell/AppGlobals.h"
#include "shell/ScreenCatalog.h"
#include "support/TypeText.h"

namespace {

using jpnsys_test::fileBytes;

const QString kSaveDone = QStringLiteral("登録終了");
const QString kNotSaved = QStringLiteral("大会情報の登録を行なって下さい。");

class frmDataJPNSYSTest : public ExchangeMainWindowTest {
protected:
    void SetUp() override {
        meet.exec(QStringLiteral("DELETE FROM 加盟団体"));
        meet.insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 5}, {"加盟団体名称", QStringLiteral("岩手")}});
        meet.insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 13}, {"加盟団体名称", QStringLiteral("東京")}});
        meet.setting(QStringLiteral("大会名1"), QStringLiteral("第１回　テスト大会"))
            .setting(QStringLiteral("大会名2"), QVariant())
            .setting(QStringLiteral("開催地"), QStringLiteral("市民プール"))
            .setting(QStringLiteral("始期間"), QStringLiteral("2024/07/20"))
            .setting(QStringLiteral("終期間"), QStringLiteral("2024/07/21"))
            .setting(QStringLiteral("プール"), 2)
            .setting(QStringLiteral("タッチ板"), 1);
        meet.insert(QStringLiteral("プールコンディション"),
                    {{"日付", "2024/07/21"}, {"時刻", "09:00"}, {"水温", 26.5}, {"室温", 0.0}});
        ExchangeMainWindowTest::SetUp();
        gsTaikaiNo = QStringLiteral("01");
        gsDbPath = QFileInfo(meet.path()).absolutePath();
        ASSERT_TRUE(funINIWrite(QStringLiteral("Path"), QStringLiteral("Database"), gsDbPath));
        form = qobject_cast<frmDataJPNSYS*>(openFromMenu(QStringLiteral("mnuDataJPNSYS"), QStringLiteral("frmDataJPNSYS")));
        ASSERT_NE(form, nullptr);
        QApplication::processEvents();
    }

    void TearDown() override {
        boxes.answer(vbNo);  // edits left on the screen are dropped
        ExchangeMainWindowTest::TearDown();
    }

    QString infoPath() const { return QDir(gsDbPath).filePath(QStringLiteral("01Games.Dat")); }

    // A text typed over the field's content as the input method commits it.
    static void typeText(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        QApplication::processEvents();
    }

    // F1, then the meet code typed whole and left with Tab.
    void fillFromMeet(const QString& code = QStringLiteral("1324701")) {
        pressKey(form, Qt::Key_F1);
        typeText(form->Text1, code);
        QTest::keyClick(form->Text1, Qt::Key_Tab);
        QApplication::processEvents();
    }

    QByteArray golden() const {
        QString line = QStringLiteral("1324701,1,第１回　テスト大会,,市民プール,2024,2024/07/20,2,2,1,1,");
        line += QString(99, u',');
        line += QStringLiteral(" 2 ,09:00,26.5,0.0,");
        for (int r = 2; r <= 20; ++r) line += QStringLiteral(" 0 ,,,,");
        return cp932::encode(line) + "\r\n";
    }

    frmDataJPNSYS* form = nullptr;
};

TEST_F(frmDataJPNSYSTest, OpensFromTheDataMenuAndItsTreeNode) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("JPNSYS報告書作成"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("大会コード７桁です。"));
    EXPECT_EQ(form->Combo1->count(), 5);  // two member bodies and the three fixed items
    EXPECT_EQ(form->Combo1->itemText(4), QStringLiteral("国際大会　８０"));
    EXPECT_TRUE(form->Text7->text().isEmpty());  // nothing is loaded on opening
    EXPECT_FALSE(form->Frame1->isEnabled());     // the meet uses no classes
    EXPECT_EQ(form->parentWidget()->pos(), QPoint(0, 0));
    EXPECT_EQ(openFromTree(QStringLiteral("DataJPNSYS"), QStringLiteral("frmDataJPNSYS")), 1);
}

TEST_F(frmDataJPNSYSTest, TheMeetsDataAndTheCodeTypedWholeAreSavedByteForByte) {
    fillFromMeet();
    EXPECT_EQ(form->Text7->text(), QStringLiteral("第１回　テスト大会"));
    EXPECT_EQ(form->Text4->text(), QStringLiteral("2024"));
    EXPECT_EQ(form->Text6->text(), QStringLiteral("2"));
    EXPECT_EQ(form->Combo3->currentText(), QStringLiteral("長水路"));
    EXPECT_EQ(form->Combo4->currentText(), QStringLiteral("屋外"));
    EXPECT_EQ(form->Combo5->currentText(), QStringLiteral("両側"));
    EXPECT_EQ(form->vaSpread1->text(frmDataJPNSYS::kPoolDay, 1), QStringLiteral("２日目"));
    // The code typed whole chose its parts.
    EXPECT_EQ(form->Combo1->currentText(), QStringLiteral("東京"));
    EXPECT_EQ(form->Text2->text(), QStringLiteral("24"));
    EXPECT_EQ(form->Combo2->currentText(), QStringLiteral("一般"));
    EXPECT_EQ(form->Text3->text(), QStringLiteral("01"));

    pressKey(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaveDone});
    EXPECT_EQ(fileBytes(infoPath()), golden());
    EXPECT_TRUE(form->saved());
}

TEST_F(frmDataJPNSYSTest, TheCodeButtonBuildsTheCodeFromItsParts) {
    pressKey(form, Qt::Key_F1);
    form->Combo1->setFocus();
    QTest::keyClick(form->Combo1, Qt::Key_Home);  // 岩手, code 5
    typeText(form->Text2, QStringLiteral("24"));
    typeText(form->Text3, QStringLiteral("03"));
    clickOn(form->Command7);
    EXPECT_EQ(form->Text1->text(), QStringLiteral("0524103"));  // 学童 1 is chosen at opening

    // Without a category the code keeps its first two parts, which the save refuses.
    form->Combo2->setCurrentIndex(-1);
    clickOn(form->Command7);
    EXPECT_EQ(form->Text1->text(), QStringLiteral("0524"));
    pressKey(form, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(boxes.last().prompt.isEmpty());
    EXPECT_FALSE(QFile::exists(infoPath()));
}

TEST_F(frmDataJPNSYSTest, F7BuildsTheCodeAsItsButtonDoes) {
    form->Combo1->setFocus();
    QTest::keyClick(form->Combo1, Qt::Key_Home);  // 岩手, code 5
    typeText(form->Text2, QStringLiteral("26"));
    typeText(form->Text3, QStringLiteral("07"));
    QTest::keyClick(form->Text3, Qt::Key_F7);
    EXPECT_EQ(form->Text1->text(), QStringLiteral("0526107"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// A year or serial of one digit is named when its box is left, not only at the save.
TEST_F(frmDataJPNSYSTest, AOneDigitSerialOrYearIsNamedAtItsBox) {
    struct Case {
        QLineEdit* box;
        QString typed;
        QString message;  // empty: taken without a word
    } cases[] = {
        {form->Text3, QStringLiteral("1"), QStringLiteral("連番は２桁です。")},
        {form->Text3, QStringLiteral("１"), QStringLiteral("連番は２桁です。")},
        {form->Text3, QStringLiteral("a1"), QStringLiteral("連番は２桁です。")},
        {form->Text2, QStringLiteral("6"), QStringLiteral("年度は２桁です。")},
        {form->Text3, QStringLiteral("01"), QString()},
        {form->Text2, QStringLiteral("26"), QString()},
        {form->Text3, QString(), QString()},
    };
    for (const Case& c : cases) {
        boxes.clear();
        const QString held = c.box->text();
        typeText(c.box, c.typed);
        QTest::keyClick(c.box, Qt::Key_Tab);
        QApplication::processEvents();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.shown().empty()) << c.typed.toStdString() << ": " << boxes.prompts().join(u'|').toStdString();
            continue;
        }
        EXPECT_EQ(boxes.prompts(), QStringList{c.message}) << c.typed.toStdString();
        EXPECT_TRUE(c.box->hasFocus()) << "the box is not left with a wrong part: " << c.typed.toStdString();
        // The box is given back what it held, selected to be typed over.
        EXPECT_EQ(c.box->text(), held) << c.typed.toStdString();
        EXPECT_EQ(c.box->selectedText(), held) << c.typed.toStdString();
    }
}

// 年度 and 連番 read digits as every number box reads them: full-width digits, as the input
// method types them, are digits, shown and built into the code in half-width.
TEST_F(frmDataJPNSYSTest, AYearOrSerialTypedInFullWidthDigitsIsTaken) {
    form->Combo1->setFocus();
    QTest::keyClick(form->Combo1, Qt::Key_Home);  // 岩手, code 5
    for (const auto& [box, typed, shown] : {std::tuple{form->Text2, QStringLiteral("２６"), QStringLiteral("26")},
                                            std::tuple{form->Text3, QStringLiteral("０７"), QStringLiteral("07")}}) {
        typeText(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(boxes.shown().empty()) << typed.toStdString() << ": " << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(box->text(), shown);
    }
    clickOn(form->Command7);
    EXPECT_EQ(form->Text1->text(), QStringLiteral("0526107"));
}

// 開催年月日 and the pool times take every typed form and show the stored one; any
// other text is named at once, and the date box keeps it, with the focus, to be corrected.
TEST_F(frmDataJPNSYSTest, DatesAndTimesTypedAsDigitsAreTaken) {
    typeText(form->Text5, QStringLiteral("20240720"));
    QTest::keyClick(form->Text5, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(form->Text5->text(), QStringLiteral("2024/07/20"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();

    typeText(form->Text5, QStringLiteral("7/20"));
    QTest::keyClick(form->Text5, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("日付は「2026/08/01」「2026/8/1」「20260801」のいずれかの形で入力して下さい。")});
    EXPECT_TRUE(form->Text5->hasFocus());
    EXPECT_EQ(form->Text5->maskedText(), QStringLiteral("7___/20/__"));
    form->Text5->clear();

    boxes.clear();
    gridtest::typeIntoCell(*form->vaSpread1, frmDataJPNSYS::kPoolTime, 1, QStringLiteral("0930"));
    EXPECT_EQ(form->vaSpread1->text(frmDataJPNSYS::kPoolTime, 1), QStringLiteral("09:30"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// A new meet has no member bodies: the screen says so and what to set up first.
TEST_F(frmDataJPNSYSTest, WithoutMemberBodiesTheScreenSaysWhatToSetUpFirst) {
    pressKey(form, Qt::Key_F10);
    QApplication::processEvents();
    meet.exec(QStringLiteral("DELETE FROM 加盟団体"));
    boxes.clear();
    form = qobject_cast<frmDataJPNSYS*>(openFromMenu(QStringLiteral("mnuDataJPNSYS"), QStringLiteral("frmDataJPNSYS")));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    const QString said = boxes.last().prompt;
    EXPECT_TRUE(said.startsWith(QStringLiteral("システムデータが読み込めません。\r\n加盟団体が登録されていません。"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("帳票条件"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("使用加盟団体"))) << said.toStdString();
    EXPECT_EQ(form->Combo1->count(), 3);  // the three fixed items only
}

// The member bodies a new meet lacks come in with 帳票条件's save: back on this screen,
// its 加盟団体 list shows them, not the list it opened with.
TEST_F(frmDataJPNSYSTest, TheMemberBodyListShowsTheBodiesRegisteredMeanwhile) {
    pressKey(form, Qt::Key_F10);
    QApplication::processEvents();
    meet.exec(QStringLiteral("DELETE FROM 加盟団体"));
    QFile list(meet.folder().file(QStringLiteral("NEWNO.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(cp932::encode(QStringLiteral("01北海道\r\n13東京\r\n")));
    list.close();
    boxes.clear();
    form = qobject_cast<frmDataJPNSYS*>(openFromMenu(QStringLiteral("mnuDataJPNSYS"), QStringLiteral("frmDataJPNSYS")));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);  // says what to set up first
    ASSERT_EQ(form->Combo1->count(), 3);

    ScreenCatalog::registerScreen(QStringLiteral("frmSetPrint"), ScreenKind::Single, [] { return new frmSetPrint; });
    const auto unregister = qScopeGuard([] { ScreenCatalog::unregister(QStringLiteral("frmSetPrint")); });
    // Registered after the menus were built: opened as the menu item opens it.
    QWidget* print = main->showForm(QStringLiteral("frmSetPrint"));
    QApplication::processEvents();
    ASSERT_NE(print, nullptr);
    boxes.clear();
    pressKey(print, Qt::Key_F5);
    ASSERT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    pressKey(print, Qt::Key_F10);
    QApplication::processEvents();
    ASSERT_EQ(main->findForm(QStringLiteral("frmSetPrint")), nullptr);

    QStringList items;
    for (int i = 0; i < form->Combo1->count(); ++i)
        items << form->Combo1->itemText(i) + u'=' + form->Combo1->itemData(i).toString();
    EXPECT_EQ(items, (QStringList{QStringLiteral("北海道=1"), QStringLiteral("東京=13"), QStringLiteral("ブロック大会　６０=60"),
                                  QStringLiteral("全国大会　７０=70"), QStringLiteral("国際大会　８０=80")}));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_FALSE(form->changed());
}

TEST_F(frmDataJPNSYSTest, AClassSettingThatCannotBeReadClosesTheScreenAfterItsBox) {
    pressKey(form, Qt::Key_F10);
    QApplication::processEvents();
    meet.exec(QStringLiteral("ALTER TABLE 大会設定 RENAME COLUMN クラス分け TO クラス分け退避"));
    boxes.clear();
    openFromMenu(QStringLiteral("mnuDataJPNSYS"), QStringLiteral("frmDataJPNSYS"));
    QApplication::processEvents();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("クラス有無取得"));
    EXPECT_EQ(main->findForm(QStringLiteral("frmDataJPNSYS")), nullptr);
    EXPECT_FALSE(QFile::exists(infoPath()));
}

TEST_F(frmDataJPNSYSTest, TheOutputOpensOnlyWhileTheFileHoldsWhatTheScreenShows) {
    pressKey(form, Qt::Key_F6);
    EXPECT_EQ(boxes.prompts(), QStringList{kNotSaved});
    EXPECT_EQ(main->findForm(QStringLiteral("frmDataJPNSysGame")), nullptr);

    fillFromMeet();
    pressKey(form, Qt::Key_F5);
    boxes.clear();
    pressKey(form, Qt::Key_F6);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    ASSERT_NE(main->findForm(QStringLiteral("frmDataJPNSysGame")), nullptr);
    main->closeForm(main->findForm(QStringLiteral("frmDataJPNSysGame")));
    QApplication::processEvents();

    // An edit after the save: the file no longer holds the screen.
    typeText(form->Text9, QStringLiteral("県立プール"));
    pressKey(form, Qt::Key_F6);
    EXPECT_EQ(boxes.prompts(), QStringList{kNotSaved});
    EXPECT_EQ(main->findForm(QStringLiteral("frmDataJPNSysGame")), nullptr);
}

// A name keeps to its 50 bytes as it is typed: the 26th full-width character goes
// nowhere, and leaving the box says nothing.
TEST_F(frmDataJPNSYSTest, TextsNeverShiftTheFieldsAndLongNamesAreKeptToTheirBytes) {
    fillFromMeet();
    typeText(form->Text7, QStringLiteral("春季大会,予選"));
    const QString longName(30, u'あ');  // 60 bytes
    form->Text8->setFocus();
    ::typeText(form->Text8, longName);
    QTest::keyClick(form->Text8, Qt::Key_Tab);
    QApplication::processEvents();
    // Each key past the box's 50 bytes is refused aloud.
    EXPECT_EQ(boxes.prompts(), QStringList(5, QStringLiteral("入力範囲外です。")));
    EXPECT_EQ(form->Text8->text(), QString(25, u'あ'));
    boxes.clear();
    pressKey(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaveDone});
    const QString line = cp932::decode(fileBytes(infoPath()));
    EXPECT_EQ(line.count(u','), 190);
    EXPECT_TRUE(line.startsWith(QStringLiteral("1324701,1,春季大会，予選,") + QString(25, u'あ') + u','));
}

TEST_F(frmDataJPNSYSTest, TheSavedFileIsReadBackAndAnOverwriteIsAsked) {
    fillFromMeet();
    pressKey(form, Qt::Key_F5);
    pressKey(form, Qt::Key_F10);
    QApplication::processEvents();
    form = qobject_cast<frmDataJPNSYS*>(openFromMenu(QStringLiteral("mnuDataJPNSYS"), QStringLiteral("frmDataJPNSYS")));
    ASSERT_NE(form, nullptr);
    pressKey(form, Qt::Key_F2);
    EXPECT_EQ(form->Text1->text(), QStringLiteral("1324701"));
    EXPECT_EQ(form->Combo1->currentText(), QStringLiteral("東京"));
    EXPECT_EQ(form->Text9->text(), QStringLiteral("市民プール"));
    EXPECT_EQ(form->vaSpread1->text(frmDataJPNSYS::kPoolRoom, 1).trimmed().toDouble(), 0.0);
    EXPECT_FALSE(form->vaSpread1->text(frmDataJPNSYS::kPoolRoom, 1).trimmed().isEmpty());  // 0.0 stays a temperature

    boxes.clear();
    boxes.answer(vbCancel);
    pressKey(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(),
              (QStringList{QStringLiteral("報告用データファイル'Games.Dat'は、既に存在しています。\r\n上書きします。よろしいですか？"),
                           QStringLiteral("処理を中断しました。")}));
    EXPECT_EQ(fileBytes(infoPath()), golden());
}

TEST_F(frmDataJPNSYSTest, AFileThatCannotBeReadLeavesTheScreenAsItWas) {
    QFile bad(infoPath());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("1324701,1,too,few,fields,\r\n");
    bad.close();
    typeText(form->Text9, QStringLiteral("県立プール"));
    pressKey(form, Qt::Key_F2);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(form->Text9->text(), QStringLiteral("県立プール"));
}

TEST_F(frmDataJPNSYSTest, ClosingWithEditsAsksToSave) {
    typeText(form->Text9, QStringLiteral("県立プール"));
    boxes.answer(vbCancel);
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("内容が変更されています。保存しますか？")});
    EXPECT_NE(main->findForm(QStringLiteral("frmDataJPNSYS")), nullptr);

    boxes.clear();
    boxes.answer(vbNo);
    pressKey(form, Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_EQ(main->findForm(QStringLiteral("frmDataJPNSYS")), nullptr);
    EXPECT_FALSE(QFile::exists(infoPath()));
}

// A meet's name longer than its box lets one type shows whole when the meet's data is
// read (F1), as when the file is read (F2): left alone it is written whole, and an edit of
// it near its end is written as typed, never cut to the box's 50 bytes.
TEST_F(frmDataJPNSYSTest, ANameOfTheMeetLongerThanItsBoxIsHeldAndAnEditOfItWrittenAsTyped) {
    const QString longName = QString(30, u'泳');  // 60 bytes
    meet.setting(QStringLiteral("大会名1"), longName).setting(QStringLiteral("開催地"), longName);
    fillFromMeet();
    EXPECT_EQ(form->Text7->text(), longName);
    EXPECT_EQ(form->Text9->text(), longName);
    form->Text7->setFocus();
    QApplication::processEvents();
    QTest::keyClick(form->Text7, Qt::Key_Tab);
    replaceCharacter(form->Text9, 27, QStringLiteral("館"));
    QString edited = longName;
    edited[27] = u'館';
    EXPECT_EQ(form->Text9->text(), edited);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    QTest::keyClick(form->Text9, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaveDone});
    EXPECT_TRUE(cp932::decode(fileBytes(infoPath()))
                    .startsWith(QStringLiteral("1324701,1,") + longName + QStringLiteral(",,") + edited + u','));
}

// A name typed keeps to its 50 bytes while it is typed, so that F5 pressed with the cursor
// still in its box writes no more than leaving it would.
TEST_F(frmDataJPNSYSTest, ANameTypedIsKeptToItsBytesAlsoWhenF5IsPressedInItsBox) {
    fillFromMeet();
    form->Text8->setFocus();
    QApplication::processEvents();
    for (int i = 0; i < 30; ++i) QTest::sendKeyEvent(QTest::Click, form->Text8, Qt::Key_unknown, QStringLiteral("あ"), {});
    EXPECT_EQ(form->Text8->text(), QString(25, u'あ'));
    EXPECT_EQ(boxes.prompts(), QStringList(5, QStringLiteral("入力範囲外です。")));
    boxes.clear();
    QTest::keyClick(form->Text8, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaveDone});
    EXPECT_TRUE(cp932::decode(fileBytes(infoPath()))
                    .startsWith(QStringLiteral("1324701,1,第１回　テスト大会,") + QString(25, u'あ') + u','));
}

// 開催年度 and 大会日数 take full-width digits as numbers and write them as the file
// takes them; letters are refused with the file's message for the field, whether the box
// is left or F5 is pressed in it, and nothing is written.
TEST_F(frmDataJPNSYSTest, TheYearAndTheDaysAreNumbers) {
    fillFromMeet();
    const struct {
        NumberBox* box;
        QString said;
    } fields[] = {{form->Text4, QStringLiteral("開催年度は西暦４桁で設定して下さい。")},
                  {form->Text6, QStringLiteral("大会日数は１～１０日で設定して下さい。")}};
    for (const auto& field : fields) {
        const QString held = field.box->text();
        for (const bool byF5 : {false, true}) {
            SCOPED_TRACE(field.said.toStdString() + (byF5 ? ", F5" : ", Tab"));
            boxes.clear();
            typeText(field.box, QStringLiteral("1x"));
            QTest::keyClick(field.box, byF5 ? Qt::Key_F5 : Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(boxes.prompts(), QStringList{field.said});
            EXPECT_EQ(field.box->text(), held);
            EXPECT_EQ(QApplication::focusWidget(), field.box);
            EXPECT_FALSE(QFile::exists(infoPath()));
        }
    }
    boxes.clear();
    typeText(form->Text4, QStringLiteral("２０２４"));
    typeText(form->Text6, QStringLiteral("２"));
    QTest::keyClick(form->Text6, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaveDone});
    EXPECT_EQ(form->Text4->text(), QStringLiteral("2024"));
    EXPECT_EQ(fileBytes(infoPath()), golden());
}

// 年度 takes two characters and 開催年度 four: more, typed by the input method or pasted,
// is refused aloud and the box keeps what it held; it is never cut to what fits, so that
// F5 writes the year the box shows.
TEST_F(frmDataJPNSYSTest, AYearPastItsBoxIsRefusedAloudAndNeverCut) {
    fillFromMeet();
    const QString outOfRoom = QStringLiteral("入力範囲外です。");
    boxes.clear();
    form->Text2->setFocus();
    form->Text2->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("２０２６"));
    QApplication::sendEvent(form->Text2, &commit);
    EXPECT_EQ(form->Text2->text(), QStringLiteral("24"));
    EXPECT_EQ(boxes.prompts(), QStringList{outOfRoom});

    boxes.clear();
    form->Text4->setFocus();
    form->Text4->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("20255"));
    QTest::keyClick(form->Text4, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Text4->text(), QStringLiteral("2024"));
    EXPECT_EQ(boxes.prompts(), QStringList{outOfRoom});

    boxes.clear();
    QTest::keyClick(form->Text4, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaveDone});
    EXPECT_EQ(fileBytes(infoPath()), golden());
}

// 開催年月日 is a date box: letters typed or pasted over the date change nothing, and a
// day that does not exist is named with the focus kept on what was typed; F5 writes
// nothing while it stands.
TEST_F(frmDataJPNSYSTest, TheFirstDayIsADateBox) {
    fillFromMeet();
    EXPECT_EQ(form->Text5->maskedText(), QStringLiteral("2024/07/20"));
    form->Text5->setFocus();
    QApplication::processEvents();
    form->Text5->selectAll();
    QTest::keyClicks(form->Text5, QStringLiteral("abc"));
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    form->Text5->selectAll();
    QTest::keyClick(form->Text5, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Text5->maskedText(), QStringLiteral("2024/07/20"));
    form->Text5->selectAll();
    QTest::keyClicks(form->Text5, QStringLiteral("20240230"));
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_F5}) {
        boxes.clear();
        QTest::keyClick(form->Text5, key);
        QApplication::processEvents();
        EXPECT_EQ(boxes.prompts(), QStringList{typedDateRefusal()});
        EXPECT_EQ(form->Text5->maskedText(), QStringLiteral("2024/02/30"));
        EXPECT_EQ(QApplication::focusWidget(), form->Text5);
        EXPECT_FALSE(QFile::exists(infoPath()));
    }
}

}  // namespace

// Letters typed into a temperature are refused with the number message: the cell keeps
// its temperature and its editor the letters to correct, and F5 writes no file and says
// nothing saved.
TEST_F(frmDataJPNSYSTest, LettersTypedIntoATemperatureAreRefusedAndF5SavesNothing) {
    fillFromMeet();
    SpreadGrid& pool = *form->vaSpread1;
    for (const int col : {int(frmDataJPNSYS::kPoolWater), int(frmDataJPNSYS::kPoolRoom)}) {
        SCOPED_TRACE(col);
        const QString held = pool.text(col, 1);
        boxes.clear();
        gridtest::clickCell(pool, col, 1);
        gridtest::typeKeys(pool, QStringLiteral("ab"));
        QTest::keyClick(gridtest::keyTarget(pool), Qt::Key_F5);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(boxes.prompts(), QStringList{pool.text(col, 0) + QStringLiteral("は数値を入力してください。")});
        EXPECT_EQ(pool.text(col, 1), held);
        ASSERT_TRUE(pool.isEditing());
        EXPECT_EQ(pool.editText(), QStringLiteral("ab"));
        EXPECT_FALSE(QFile::exists(infoPath()));
        gridtest::pressKey(pool, Qt::Key_Escape);
    }
}
