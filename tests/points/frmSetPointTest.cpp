#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "PointMeet.h"
#include "platform/box/NumberBox.h"
#include "platform/box/TextBox.h"
#include "points/frmSetPoint.h"
#include "setup/ScreenHost.h"
#include "support/DropText.h"
#include "support/OtherWritesQuestion.h"
#include "support/RealMsgBoxes.h"
#include "support/ScriptedMsgBox.h"
#include "support/TypeText.h"

namespace {

class frmSetPointTest : public ::testing::Test {
protected:
    PointMeet meet;
    ScriptedMsgBox boxes;
    ScreenHost host;
};

void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    typeText(box, text);
}

}  // namespace

TEST_F(frmSetPointTest, OpensOnTheStoredOptionsAndTableOne) {
    meet.insert(QStringLiteral("SWPNT"), {{"FLDA", 3}, {"FLDB", 1}, {"FLDV", "学童"}});
    auto* form = host.open(new frmSetPoint);
    EXPECT_TRUE(form->option(QStringLiteral("optCode"), 1)->isChecked());
    EXPECT_TRUE(form->option(QStringLiteral("optSex"), 3)->isChecked());
    EXPECT_TRUE(form->option(QStringLiteral("optJuni"), 2)->isChecked());
    EXPECT_TRUE(form->Check1->isChecked());
    EXPECT_EQ(form->cmbPoint->count(), 99);
    EXPECT_EQ(form->cmbPoint->itemText(0), QStringLiteral("01 標準"));
    EXPECT_EQ(form->cmbPoint->itemText(1), QStringLiteral("02"));
    EXPECT_EQ(form->cmbPoint->itemText(2), QStringLiteral("03 学童"));
    EXPECT_EQ(form->FLDV->text(), QStringLiteral("標準"));
    EXPECT_EQ(form->FLD[0]->text(), QStringLiteral("10.0"));
    EXPECT_EQ(form->FLD[19]->text(), QStringLiteral("0.0"));
    form->cmbPoint->setCurrentIndex(4);
    EXPECT_EQ(form->FLDV->text(), QString());
    EXPECT_EQ(form->FLD[0]->text(), QStringLiteral("0.0"));
    // Nothing changed: closing asks nothing.
    EXPECT_TRUE(host.close(form));
    EXPECT_TRUE(boxes.shown().empty());
}

// A table title stored longer than the title box's 50 bytes (an older meet's) shows whole;
// entering and leaving the box says nothing, and a save of a point leaves it as stored.
TEST_F(frmSetPointTest, ATitleStoredLongerThanItsBoxStaysWholeWhenAPointIsSaved) {
    const QString title = QStringLiteral("学童・ジュニア・マスターズ合同記録会用ポイントテーブル（個人）");  // 62 bytes
    meet.insert(QStringLiteral("SWPNT"), {{"FLDA", 3}, {"FLDB", 1}, {"FLDV", title}});
    auto* form = host.open(new frmSetPoint);
    form->cmbPoint->setCurrentIndex(2);
    EXPECT_EQ(form->FLDV->text(), title);
    form->FLDV->setFocus();
    QApplication::processEvents();
    QTest::keyClick(form->FLDV, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(form->FLDV->text(), title);
    typeInto(form->FLD[0], QStringLiteral("5"));
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 3")).toDouble(), 5.0, 1e-4);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDV FROM SWPNT WHERE FLDA = 3")).toString(), title);
    EXPECT_EQ(form->FLDV->text(), title);
}

TEST_F(frmSetPointTest, SaveChecksEveryBoxAndWritesOptionsAndTableTogether) {
    auto* form = host.open(new frmSetPoint);
    form->cmbPoint->setCurrentIndex(6);  // table 7, no row yet
    form->option(QStringLiteral("optCode"), 3)->click();
    form->option(QStringLiteral("optClass"), 2)->click();
    form->FLDV->setText(QStringLiteral("七番"));
    typeInto(form->FLD[0], QStringLiteral("12.34"));
    // F5 while the box still has the focus: the box is checked all the same.
    typeInto(form->FLD[1], QStringLiteral("1000"));
    QTest::keyClick(form, Qt::Key_F5);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().front().prompt, QStringLiteral("入力範囲外です。"));
    EXPECT_EQ(boxes.shown().front().title, QStringLiteral("数値入力チェック"));
    EXPECT_EQ(meet.count(QStringLiteral("SWPNT")), 1);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDB FROM 大会設定")).toInt(), 1);

    boxes.clear();
    typeInto(form->FLD[1], QStringLiteral("6"));
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("設定内容を保存しました。"));
    EXPECT_EQ(form->FLD[0]->text(), QStringLiteral("12.3"));
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 7")).toDouble(), 12.3, 1e-4);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDC FROM SWPNT WHERE FLDA = 7")).toDouble(), 6.0, 1e-4);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDV FROM SWPNT WHERE FLDA = 7")).toString(), QStringLiteral("七番"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDB FROM 大会設定")).toInt(), 3);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT iLMode1 FROM 大会設定")).toInt(), 2);
    // The list shows the new title at once.
    EXPECT_EQ(form->cmbPoint->itemText(6), QStringLiteral("07 七番"));
}

TEST_F(frmSetPointTest, UnsavedTableEntriesAreAskedAbout) {
    auto* form = host.open(new frmSetPoint);
    typeInto(form->FLD[2], QStringLiteral("5"));
    // Another table: asked; Cancel stays on table 1 with the entry.
    boxes.answer(vbCancel);
    form->cmbPoint->setCurrentIndex(1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("内容が変更されています。保存しますか？"));
    EXPECT_EQ(form->cmbPoint->currentIndex(), 0);
    EXPECT_TRUE(form->tableChanged());
    // Closing asks too; Yes saves.
    boxes.answer(vbYes);
    EXPECT_TRUE(host.close(form));
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDD FROM SWPNT WHERE FLDA = 1")).toDouble(), 5.0, 1e-4);
}

TEST_F(frmSetPointTest, ClearRemovesEveryCalculatedPointOnYesOnly) {
    meet.insert(QStringLiteral("SWRSTN"), {{"FLDA", 1}, {"FLDB", "21"}, {"FLDC", meet.unit(13)}});
    meet.insert(QStringLiteral("SWPTOT"), {{"FLDA", "21"}, {"FLDB", meet.unit(13)}, {"FLDC", "3"}});
    meet.exec(QStringLiteral("UPDATE プログラム SET 計算 = 1"));
    auto* form = host.open(new frmSetPoint);
    boxes.answer(vbNo);
    QTest::keyClick(form, Qt::Key_F7);
    EXPECT_EQ(boxes.last().title, QStringLiteral("ポイントクリア"));
    EXPECT_EQ(meet.count(QStringLiteral("SWRSTN")), 1);
    boxes.answer(vbYes);
    QTest::keyClick(form, Qt::Key_F7);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ポイントをクリアしました。"));
    EXPECT_EQ(meet.count(QStringLiteral("SWRSTN")), 0);
    EXPECT_EQ(meet.count(QStringLiteral("SWPTOT")), 0);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 計算 = 1")).toInt(), 0);
}

// The clear's question answered by Enter, in a real box as the operator sees it: its
// default is いいえ, so the calculated points stay.
TEST_F(frmSetPointTest, EnterOnTheClearQuestionClearsNothing) {
    meet.insert(QStringLiteral("SWRSTN"), {{"FLDA", 1}, {"FLDB", "21"}, {"FLDC", meet.unit(13)}});
    meet.insert(QStringLiteral("SWPTOT"), {{"FLDA", "21"}, {"FLDB", meet.unit(13)}, {"FLDC", "3"}});
    meet.exec(QStringLiteral("UPDATE プログラム SET 計算 = 1"));
    auto* form = host.open(new frmSetPoint);
    RealMsgBoxes real;
    QTest::keyClick(form, Qt::Key_F7);
    real.waitForAnswers(1);
    ASSERT_EQ(real.texts().size(), 1);
    EXPECT_TRUE(real.texts()[0].endsWith(QStringLiteral("クリア処理を行います。よろしいですか？")))
        << real.texts()[0].toStdString();
    EXPECT_EQ(meet.count(QStringLiteral("SWRSTN")), 1);
    EXPECT_EQ(meet.count(QStringLiteral("SWPTOT")), 1);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 計算 = 1")).toInt(),
              meet.scalar(QStringLiteral("SELECT COUNT(*) FROM プログラム")).toInt());
}

TEST_F(frmSetPointTest, ARefusedEntryGetsTheFocusBackWithItsTextSelected) {
    auto* form = host.open(new frmSetPoint);
    form->activateWindow();
    // Left with Tab: refused, the focus comes back with the points the box held selected,
    // ready to be typed over.
    const QString held = form->FLD[3]->text();
    ASSERT_FALSE(held.isEmpty());
    typeInto(form->FLD[3], QStringLiteral("1000"));
    QTest::keyClick(form->FLD[3], Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("入力範囲外です。"));
    EXPECT_EQ(QApplication::focusWidget(), form->FLD[3]);
    EXPECT_EQ(form->FLD[3]->text(), held);
    EXPECT_EQ(form->FLD[3]->selectedText(), held);
    // F5 while the refused box keeps the focus: selected as well.
    boxes.clear();
    form->FLD[3]->setText(QStringLiteral("abc"));
    form->FLD[3]->deselect();
    QTest::keyClick(form->FLD[3], Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(QApplication::focusWidget(), form->FLD[3]);
    EXPECT_EQ(form->FLD[3]->selectedText(), held);
}

TEST_F(frmSetPointTest, ABoxShowsItsValueAsTheFormatRoundsIt) {
    auto* form = host.open(new frmSetPoint);
    for (const auto& [typed, shown] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("2.25"), QStringLiteral("2.3")},
             {QStringLiteral("1.15"), QStringLiteral("1.2")},
             {QStringLiteral("12.34"), QStringLiteral("12.3")},
             {QStringLiteral("999.9"), QStringLiteral("999.9")}}) {
        typeInto(form->FLD[0], typed);
        form->FLD[1]->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(form->FLD[0]->text(), shown) << typed.toStdString();
    }
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 999.9, 1e-4);
    form->FLD[0]->setFocus();
    typeInto(form->FLD[0], QStringLiteral("2.25"));
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 2.3, 1e-4);
}

TEST_F(frmSetPointTest, AStoredOptionWithoutItsButtonStopsTheOpening) {
    meet.setting(QStringLiteral("FLDD"), 7);  // 計算対象競技 has three buttons
    auto* form = host.open(new frmSetPoint);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[Form_Load:340]コントロール配列の要素 '7' は存在しません。")});
    EXPECT_EQ(boxes.last().icon(), vbCritical);
    // The options before it are chosen, those after it and the table list stay empty.
    EXPECT_TRUE(form->option(QStringLiteral("optCode"), 1)->isChecked());
    EXPECT_TRUE(form->option(QStringLiteral("optSex"), 3)->isChecked());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(form->option(QStringLiteral("optKyogi"), i)->isChecked());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(form->option(QStringLiteral("optJuni"), i)->isChecked());
    EXPECT_EQ(form->cmbPoint->count(), 0);
    // Nothing can be saved from it, and it closes without a question.
    boxes.clear();
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDD FROM 大会設定")).toInt(), 7);
    EXPECT_TRUE(host.close(form));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Another terminal stores while the screen is open; the screen then saves a change of its
// own. The other's options and its entries of the shown table stay, and the screen shows
// them; a table the screen did not edit is not written at all.
TEST_F(frmSetPointTest, ASaveKeepsWhatAnotherTerminalStoredMeanwhile) {
    auto* form = host.open(new frmSetPoint);
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("UPDATE 大会設定 SET FLDC = 2, iLMode1 = 2"));
    other.Execute(QStringLiteral("UPDATE SWPNT SET FLDC = 7, FLDV = '新標準' WHERE FLDA = 1"));
    form->option(QStringLiteral("optCode"), 3)->click();
    QTest::keyClick(form, Qt::Key_F5);  // the table is not edited
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDB FROM 大会設定")).toInt(), 3);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDC FROM 大会設定")).toInt(), 2);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT iLMode1 FROM 大会設定")).toInt(), 2);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDC FROM SWPNT WHERE FLDA = 1")).toDouble(), 7.0, 1e-4);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDV FROM SWPNT WHERE FLDA = 1")).toString(), QStringLiteral("新標準"));
    // The screen shows what is stored now.
    EXPECT_TRUE(form->option(QStringLiteral("optSex"), 2)->isChecked());
    EXPECT_EQ(form->FLD[1]->text(), QStringLiteral("7.0"));
    EXPECT_EQ(form->FLDV->text(), QStringLiteral("新標準"));

    // An entry of the table: the other's entries of the same table stay.
    other.Execute(QStringLiteral("UPDATE SWPNT SET FLDD = 5 WHERE FLDA = 1"));
    typeInto(form->FLD[0], QStringLiteral("12"));
    boxes.clear();
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 12.0, 1e-4);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDD FROM SWPNT WHERE FLDA = 1")).toDouble(), 5.0, 1e-4);
    EXPECT_TRUE(host.close(form));  // nothing left to save
    EXPECT_EQ(boxes.prompts().size(), 1);
}

// Both terminals changed an option and an entry of the shown table: the save asks,
// naming them. No writes nothing; Yes writes the screen's values and keeps the other's
// other changes.
TEST_F(frmSetPointTest, WhatBothTerminalsChangedIsAskedAboutNamingIt) {
    auto* form = host.open(new frmSetPoint);
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("UPDATE 大会設定 SET FLDE = 3, FLDF = 2"));
    other.Execute(QStringLiteral("UPDATE SWPNT SET FLDB = 9, FLDC = 7 WHERE FLDA = 1"));
    form->option(QStringLiteral("optJuni"), 1)->click();
    typeInto(form->FLD[0], QStringLiteral("12"));
    const QString question =
        otherWritesQuestion({QStringLiteral("ﾎﾟｲﾝﾄ条件（同順位処理）"), QStringLiteral("ﾎﾟｲﾝﾄﾃｰﾌﾞﾙ01（１位）")});
    boxes.answer(vbNo);
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDE FROM 大会設定")).toInt(), 3);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 9.0, 1e-4);
    EXPECT_EQ(form->FLD[0]->text(), QStringLiteral("12.0"));
    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{question, QStringLiteral("設定内容を保存しました。")}));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDE FROM 大会設定")).toInt(), 1);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDF FROM 大会設定")).toInt(), 2);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 12.0, 1e-4);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDC FROM SWPNT WHERE FLDA = 1")).toDouble(), 7.0, 1e-4);
}

// Tables 01 and 02 have no row: the screen shows them as zeros without a name. Another
// terminal names and fills them meanwhile. A save of an option alone keeps the other's
// table unasked; a place changed here is the only field written over the other's row; a
// table nobody stored gets its row as the screen shows it.
TEST_F(frmSetPointTest, ATableWithoutItsRowKeepsWhatAnotherTerminalStoredForIt) {
    meet.exec(QStringLiteral("DELETE FROM SWPNT"));
    auto* form = host.open(new frmSetPoint);
    ASSERT_EQ(form->FLD[0]->text(), QStringLiteral("0.0"));
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("INSERT INTO SWPNT (FLDA, FLDB, FLDV) VALUES (1, 10, '他端末')"));
    form->option(QStringLiteral("optSex"), 2)->click();
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDC FROM 大会設定")).toInt(), 2);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 10.0, 1e-4);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDV FROM SWPNT WHERE FLDA = 1")).toString(), QStringLiteral("他端末"));
    EXPECT_EQ(form->FLD[0]->text(), QStringLiteral("10.0"));
    EXPECT_EQ(form->FLDV->text(), QStringLiteral("他端末"));

    // Table 02: the operator types 2位, the other stored 1位 and the name.
    form->cmbPoint->setCurrentIndex(1);
    ASSERT_EQ(form->FLDV->text(), QString());
    other.Execute(QStringLiteral("INSERT INTO SWPNT (FLDA, FLDB, FLDV) VALUES (2, 8, '二番')"));
    typeInto(form->FLD[1], QStringLiteral("6"));
    boxes.clear();
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 2")).toDouble(), 8.0, 1e-4);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDC FROM SWPNT WHERE FLDA = 2")).toDouble(), 6.0, 1e-4);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDV FROM SWPNT WHERE FLDA = 2")).toString(), QStringLiteral("二番"));

    // Table 03, stored by no one: an option saved with it shown gives it its row.
    form->cmbPoint->setCurrentIndex(2);
    form->option(QStringLiteral("optSex"), 1)->click();
    boxes.clear();
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT count(*) FROM SWPNT WHERE FLDA = 3 AND FLDB = 0 AND FLDU = 0")).toInt(), 1);
    EXPECT_TRUE(host.close(form));
}

// A point that is no number or out of range, typed or pasted, is refused by every way
// the box is left or the screen asked to act: the message, the box showing its points
// again with the focus, and nothing else: the click or key that ended the box neither
// saves (the option chosen beside it stays unsaved) nor says it saved, nor closes.
TEST_F(frmSetPointTest, APointThatIsNoNumberIsRefusedAndTheClickThatEndedItDoesNothing) {
    const struct {
        const char* text;
        bool paste;
    } typos[] = {{"abc", false}, {"1x", false}, {"abc", true}, {"1000", false}, {"-1", false}, {"", false}};
    enum Ending { Tab, F5, ClickSave, ClickEnd };
    const struct {
        Ending ending;
        const char* name;
    } endings[] = {{Tab, "Tab"}, {F5, "F5"}, {ClickSave, "a click on 保存"}, {ClickEnd, "a click on 終了"}};
    auto* form = host.open(new frmSetPoint);
    form->activateWindow();
    ASSERT_EQ(form->FLD[0]->text(), QStringLiteral("10.0"));
    form->option(QStringLiteral("optCode"), 3)->click();
    for (const auto& typo : typos) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(std::string("\"") + typo.text + (typo.paste ? "\" pasted, " : "\", ") + ending.name);
            boxes.clear();
            boxes.answer(vbYes);
            QLineEdit* box = form->FLD[0];
            box->setFocus();
            QApplication::processEvents();
            box->selectAll();
            if (typo.paste) {
                QGuiApplication::clipboard()->setText(QString::fromUtf8(typo.text));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else if (*typo.text) {
                QTest::keyClicks(box, QString::fromUtf8(typo.text));
            } else {
                QTest::keyClick(box, Qt::Key_Delete);
            }
            switch (ending.ending) {
            case Tab: QTest::keyClick(box, Qt::Key_Tab); break;
            case F5: QTest::keyClick(box, Qt::Key_F5); break;
            case ClickSave: QTest::mouseClick(form->CmdSave, Qt::LeftButton); break;
            case ClickEnd: QTest::mouseClick(form->CmdEnd, Qt::LeftButton); break;
            }
            QApplication::processEvents();
            EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
            EXPECT_EQ(boxes.last().title, QStringLiteral("数値入力チェック"));
            EXPECT_EQ(box->text(), QStringLiteral("10.0"));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(host.area->subWindowList().size(), 1);
            EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 10.0, 1e-4);
            EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDB FROM 大会設定")).toInt(), 1);
        }
    }
}

// Points typed in full-width digits, as the input method gives them, are points.
TEST_F(frmSetPointTest, PointsTypedInFullWidthDigitsAreTaken) {
    auto* form = host.open(new frmSetPoint);
    typeInto(form->FLD[0], QStringLiteral("１５"));
    typeInto(form->FLD[1], QStringLiteral("７．５"));
    QTest::keyClick(form->FLD[1], Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 15.0, 1e-4);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDC FROM SWPNT WHERE FLDA = 1")).toDouble(), 7.5, 1e-4);
    EXPECT_EQ(form->FLD[0]->text(), QStringLiteral("15.0"));
}

// A title stored longer than the title box lets one type, edited near its end, is stored
// as typed: leaving the box neither cuts it nor refuses it.
TEST_F(frmSetPointTest, AnEditOfATitleStoredLongerThanItsBoxIsStoredAsTyped) {
    const QString title = QString(30, QChar(u'学'));  // 60 bytes
    meet.insert(QStringLiteral("SWPNT"), {{"FLDA", 3}, {"FLDB", 1}, {"FLDV", title}});
    auto* form = host.open(new frmSetPoint);
    form->cmbPoint->setCurrentIndex(2);
    ASSERT_EQ(form->FLDV->text(), title);
    replaceCharacter(form->FLDV, 27, QStringLiteral("童"));
    QString edited = title;
    edited[27] = QChar(u'童');
    QTest::keyClick(form->FLDV, Qt::Key_Tab);
    EXPECT_EQ(form->FLDV->text(), edited);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDV FROM SWPNT WHERE FLDA = 3")).toString(), edited);
}

// Letters dropped on 1位 while the cursor is in the title box (as many as the box has room
// for): taken as a paste of them is, and refused by 保存 with the box's message; nothing is
// stored or reported saved, and 1位 shows the points it held.
TEST_F(frmSetPointTest, LettersDroppedOnAPointWhileTheTitleHasTheCursorAreRefusedAtTheSave) {
    auto* form = host.open(new frmSetPoint);
    form->activateWindow();
    ASSERT_EQ(form->FLD[0]->text(), QStringLiteral("10.0"));
    form->FLDV->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(dropText(form->FLD[0], QStringLiteral("x")));
    QTest::mouseClick(form->CmdSave, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(form->FLD[0]->text(), QStringLiteral("10.0"));
    EXPECT_EQ(QApplication::focusWidget(), form->FLD[0]);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 10.0, 1e-4);
}

// A point box takes five characters ("999.9"): more, typed or pasted, is refused aloud and
// the box keeps what it held; it is never cut to what fits, so that the save stores only
// what the box shows, each refusal said.
TEST_F(frmSetPointTest, APointPastItsBoxIsRefusedAloudAndNeverCut) {
    auto* form = host.open(new frmSetPoint);
    form->activateWindow();
    const QString outOfRoom = QStringLiteral("入力範囲外です。");
    NumberBox* fifth = form->FLD[4];
    const QString held = fifth->text();
    fifth->setFocus();
    fifth->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("123.45"));
    QTest::keyClick(fifth, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fifth->text(), held);
    EXPECT_EQ(boxes.prompts(), QStringList{outOfRoom});
    EXPECT_EQ(boxes.last().title, QStringLiteral("文字入力チェック"));

    boxes.clear();
    typeInto(fifth, QStringLiteral("123.45"));
    EXPECT_EQ(fifth->text(), QStringLiteral("123.4"));
    EXPECT_EQ(boxes.prompts(), QStringList{outOfRoom});

    boxes.clear();
    form->FLD[0]->setFocus();
    form->FLD[0]->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("999.99"));
    QTest::keyClick(form->FLD[0], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->FLD[0]->text(), QStringLiteral("10.0"));
    EXPECT_EQ(boxes.prompts(), QStringList{outOfRoom});

    boxes.clear();
    QTest::keyClick(form->FLD[0], Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("設定内容を保存しました。")});
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDB FROM SWPNT WHERE FLDA = 1")).toDouble(), 10.0, 1e-4);
    EXPECT_NEAR(meet.scalar(QStringLiteral("SELECT FLDF FROM SWPNT WHERE FLDA = 1")).toDouble(), 123.4, 1e-4);
}
