// 帳票条件 driven by mouse and keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include "SetupMeet.h"
#include "common/Cp932.h"
#include "common/ProgramFolder.h"
#include "common/IniFile.h"
#include "setup/frmSetPrint.h"
#include "support/FakePrinters.h"
#include "support/OtherWritesQuestion.h"

namespace {

class frmSetPrintTest : public SetupMeetTest {
protected:
    void SetUp() override {
        exec("DELETE FROM 新記録名称");
        exec("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ) VALUES (0, 1, '日本', 'J')");
        exec("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ) VALUES (200, 2, '標準B', 'B')");
        // The member-body lists come with the installation.
        writeFile("OLDNO.txt", cp932::encode("01北海道\r\n02青森\r\n"));
        writeFile("NEWNO.txt", cp932::encode("01北海道\r\n13東京\r\n"));
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(folder.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The list's name and where it is looked for, as a message names them.
    static QString inFolder(const QString& said) {
        return said + "\r\nフォルダ：" + QDir::toNativeSeparators(gsAppPath);
    }
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static QString ini(const QString& section, const QString& key) {
        QString v;
        funINIRead(section, key, v);
        return v;
    }
    FakePrinters printers{{"Laser 1", "Laser 2"}, "Laser 1"};
};

}  // namespace

TEST_F(frmSetPrintTest, ChoicesAreSavedWithF5AndShownAgain) {
    funINIWrite("Paralympics", "Mode", true);
    {
        frmSetPrint form;
        form.show();
        ASSERT_TRUE(form.loaded());
        EXPECT_TRUE(form.paraFrame()->isVisible());
        click(form.option("学校", 3));
        click(form.option("ラップ", 3));
        click(form.option("iBaseAge", 1));
        EXPECT_FALSE(form.chkGradeAge->isEnabled());
        click(form.option("iBaseAge", 2));
        EXPECT_TRUE(form.chkGradeAge->isEnabled());
        form.Combo1->setCurrentIndex(form.Combo1->findData(200));
        EXPECT_EQ(form.Text1->text(), "B");
        form.Combo2->setCurrentIndex(form.Combo2->findData(-1));
        EXPECT_EQ(form.Text2->text(), "J");
        form.cmbPrinter2nd->setCurrentIndex(1);
        click(form.optPrint10(1));
        EXPECT_EQ(ini("Paralympics", "Use"), "True");  // written at once
        saveScreenshot(form, "frmSetPrint");

        QTest::keyClick(form.CmdEnd, Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました。"});
        EXPECT_TRUE(form.close());  // no question: nothing differs from the row
    }
    EXPECT_EQ(setting("学校").toInt(), 3);
    EXPECT_EQ(setting("ラップ").toInt(), 3);
    EXPECT_EQ(setting("iBaseAge").toInt(), 2);
    EXPECT_EQ(setting("新記録上段").toInt(), 200);
    EXPECT_EQ(setting("新記録上段カナ").toString(), "B");
    EXPECT_EQ(setting("新記録下段").toInt(), -1);
    EXPECT_EQ(ini("Printer", "2nd"), "Laser 2");

    frmSetPrint again;
    EXPECT_TRUE(again.option("学校", 3)->isChecked());
    EXPECT_TRUE(again.option("iBaseAge", 2)->isChecked());
    EXPECT_EQ(again.Combo1->currentData().toInt(), 200);
    EXPECT_EQ(again.cmbPrinter2nd->currentText(), "Laser 2");
    EXPECT_TRUE(again.optPrint10(1)->isChecked());
    EXPECT_TRUE(again.close());
}

TEST_F(frmSetPrintTest, LeavingWithChangesAsksAndOnlyThePrinterAsksNothing) {
    frmSetPrint form;
    form.show();
    EXPECT_FALSE(form.paraFrame()->isVisible());
    form.cmbPrinter2nd->setCurrentIndex(0);
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(ini("Printer", "2nd"), "");

    frmSetPrint edited;
    edited.show();
    click(edited.option("団体名", 2));
    boxes.answer(vbCancel);
    EXPECT_FALSE(edited.close());
    boxes.answer(vbNo);
    EXPECT_TRUE(edited.close());
    EXPECT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(boxes.prompts()[0], "内容が変更されています。保存しますか？");
    EXPECT_NE(setting("団体名").toInt(), 2);
}

TEST_F(frmSetPrintTest, AnUnknownRecordLineShowsNoItemAndTheScreenStillSaves) {
    exec("UPDATE 大会設定 SET 新記録上段 = 700");
    frmSetPrint form;
    form.show();
    EXPECT_EQ(form.Combo1->currentIndex(), -1);
    click(form.option("学校", 2));
    click(form.Command1);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました。"});
    EXPECT_EQ(setting("学校").toInt(), 2);
    EXPECT_EQ(setting("新記録上段").toInt(), 700);
    EXPECT_TRUE(form.close());
}

TEST_F(frmSetPrintTest, ARecordLineWhoseKanaCannotBeReadStaysUnchosenAndNoSaveWritesAMadeUpKana) {
    exec("UPDATE 大会設定 SET 新記録上段 = -1, 新記録上段カナ = 'J'");
    frmSetPrint form;
    form.show();
    ASSERT_EQ(form.Combo1->currentData().toInt(), -1);
    ASSERT_EQ(form.Text1->text(), "J");
    exec("ALTER TABLE 新記録名称 RENAME COLUMN カナ TO 読み");
    form.Combo1->setCurrentIndex(form.Combo1->findData(200));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("[funCombo:")) << boxes.prompts()[0].toStdString();
    EXPECT_EQ(form.Combo1->currentData().toInt(), -1);
    EXPECT_EQ(form.Text1->text(), "J");
    click(form.Command1);
    EXPECT_EQ(setting("新記録上段").toInt(), -1);
    EXPECT_EQ(setting("新記録上段カナ").toString(), "J");
    EXPECT_TRUE(form.close());
}

TEST_F(frmSetPrintTest, DetailsOpenTheGradeAgeWindowAndTheBoxClearsAfterIt) {
    frmSetPrint form;
    form.show();
    click(form.option("iBaseAge", 2));
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window) return;
        shown = window->windowTitle();
        window->reject();
    });
    click(form.chkGradeAge);
    EXPECT_EQ(shown, "学年別年齢設定");
    EXPECT_FALSE(form.chkGradeAge->isChecked());
    boxes.answer(vbNo);
    form.close();
}

// A meet without member bodies gets them from its numbering's list at its first save. A
// list that is missing or cannot be read is named with the folder it is looked for in:
// the print options are saved, and the message says that no member body was registered.
TEST_F(frmSetPrintTest, F5NamesTheMemberBodyListItCouldNotReadAndWhereItLooked) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString said;
    };
    const QString list = folder.file("NEWNO.txt");
    const auto removeList = [&] {
        QFile::remove(list);
        QDir(list).removeRecursively();
    };
    const Case cases[] = {
        {"missing", [] {}, "NEWNO.txt が見つかりません。"},
        {"a folder of its name", [&] { QDir().mkpath(list); }, "NEWNO.txt を読み込めません。"},
        {"saved as UTF-8", [&] { writeFile("NEWNO.txt", "\xEF\xBB\xBF" + QStringLiteral("01北海道\r\n").toUtf8()); },
         "NEWNO.txt：文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい"},
        {"a line without its number", [&] { writeFile("NEWNO.txt", cp932::encode("01北海道\r\n東京\r\n")); },
         "NEWNO.txt 2行目: 先頭の２文字が番号ではありません。 「東京」"},
        {"empty", [&] { writeFile("NEWNO.txt", QByteArray()); }, "データがみつかりませんでした\r\n（NEWNO.txt）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM 加盟団体");
        exec("UPDATE 大会設定 SET 学校 = 1");
        removeList();
        c.spoil();
        frmSetPrint form;
        form.show();
        ASSERT_TRUE(form.option("iUseDantai", 2)->isChecked());
        click(form.option("学校", 3));
        boxes.clear();
        QTest::keyClick(form.CmdEnd, Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました。\r\n加盟団体は登録されていません。\r\n" + inFolder(c.said) +
                                               "\r\n一覧をこのフォルダに置いて、もう一度保存してください。"});
        EXPECT_EQ(boxes.last().style, vbExclamation);
        EXPECT_EQ(setting("学校").toInt(), 3);
        EXPECT_EQ(scalar("SELECT count(*) FROM 加盟団体").toInt(), 0);
        EXPECT_TRUE(form.close());
    }

    // Saved on leaving the screen: the same words, once the save is done.
    removeList();
    {
        frmSetPrint form;
        form.show();
        click(form.option("学校", 2));
        boxes.clear();
        boxes.answer(vbYes);
        EXPECT_TRUE(form.close());
        EXPECT_EQ(boxes.prompts(), (QStringList{"内容が変更されています。保存しますか？",
                                                "加盟団体は登録されていません。\r\n" + inFolder("NEWNO.txt が見つかりません。") +
                                                    "\r\n一覧をこのフォルダに置いて、もう一度保存してください。"}));
        EXPECT_EQ(setting("学校").toInt(), 2);
    }

    // With the list in its place the next save registers the member bodies.
    removeList();
    writeFile("NEWNO.txt", cp932::encode("01北海道\r\n13東京\r\n"));
    frmSetPrint form;
    form.show();
    boxes.clear();
    QTest::keyClick(form.CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました。"});
    EXPECT_EQ(scalar("SELECT count(*) FROM 加盟団体").toInt(), 2);
    EXPECT_TRUE(form.close());
}

// Changing to the old numbering rebuilds the member bodies from OLDNO.txt: without it the
// save is refused, naming the list and its folder, and nothing is saved.
TEST_F(frmSetPrintTest, AChangeOfNumberingWithoutItsListSavesNothingAndNamesTheListAndItsFolder) {
    exec("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (13, '東京')");
    QFile::remove(folder.file("OLDNO.txt"));
    frmSetPrint form;
    form.show();
    click(form.option("iUseDantai", 1));
    click(form.option("学校", 3));
    QTest::keyClick(form.CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"[Save_Data:0]" + inFolder("OLDNO.txt が見つかりません。")});
    EXPECT_NE(setting("学校").toInt(), 3);
    EXPECT_EQ(setting("iUseDantai").toInt(), 2);
    EXPECT_EQ(scalar("SELECT 加盟団体名称 FROM 加盟団体").toString(), "東京");
    boxes.answer(vbNo);
    EXPECT_TRUE(form.close());
}

// Another terminal changes the print conditions while the screen is open. After each save
// the screen shows what is stored, so that its next save, of another option, never puts
// back the value the other stored: whether the first save changed another option, wrote
// over the other's change after Yes, or changed nothing.
TEST_F(frmSetPrintTest, AfterASaveTheScreenShowsWhatIsStoredAndTheNextSaveKeepsTheOthersChange) {
    struct Step {
        const char* column;
        int index;
    };
    struct Case {
        const char* name;
        QString other;               // what the other terminal stores
        std::vector<Step> first;     // the screen's first save
        QStringList firstAsked;      // the questions of the first save (answered Yes)
        Step second;                 // the screen's second save
        const char* kept;            // the column the other changed and this screen did not
        int keptValue;
    };
    const Case cases[] = {
        {"another option saved", "UPDATE 大会設定 SET 備考欄 = 2", {{"プールコンディション", 2}}, {},
         {"印刷用競技番号", 1}, "備考欄", 2},
        {"written over after Yes", "UPDATE 大会設定 SET 大会名印刷 = 2, 学校 = 3", {{"学校", 2}},
         {otherWritesQuestion({"帳票条件（学校）"})}, {"ラップ", 2}, "大会名印刷", 2},
        {"a save that changed nothing", "UPDATE 大会設定 SET 学校 = 3", {}, {}, {"ラップ", 3}, "学校", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE 大会設定 SET 大会名印刷 = 1, 備考欄 = 1, プールコンディション = 1, 印刷用競技番号 = 2, "
             "学校 = 1, ラップ = 1");
        frmSetPrint form;
        form.show();
        ASSERT_TRUE(form.option(c.kept, 1)->isChecked());
        otherTerminalRuns(c.other);
        for (const Step& step : c.first) click(form.option(step.column, step.index));
        boxes.clear();
        for (int i = 0; i < c.firstAsked.size(); ++i) boxes.answer(vbYes);
        QTest::keyClick(form.CmdEnd, Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), c.firstAsked + QStringList{"設定内容を保存しました。"});
        EXPECT_EQ(setting(c.kept).toInt(), c.keptValue);
        for (const Step& step : c.first) EXPECT_EQ(setting(step.column).toInt(), step.index);
        // The screen shows the other's value.
        EXPECT_TRUE(form.option(c.kept, c.keptValue)->isChecked());
        EXPECT_FALSE(form.option(c.kept, 1)->isChecked());

        click(form.option(c.second.column, c.second.index));
        boxes.clear();
        QTest::keyClick(form.CmdEnd, Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました。"});
        EXPECT_EQ(setting(c.second.column).toInt(), c.second.index);
        EXPECT_EQ(setting(c.kept).toInt(), c.keptValue);
        boxes.clear();
        EXPECT_TRUE(form.close());  // nothing changed since the save: no question
        EXPECT_TRUE(boxes.prompts().isEmpty());
    }
}

// Closing asks about the screen's own changes alone: another terminal's change of the
// row is no change of the screen.
TEST_F(frmSetPrintTest, ClosingAsksOnlyAboutThisScreensChanges) {
    {
        frmSetPrint form;
        form.show();
        otherTerminalRuns("UPDATE 大会設定 SET 学校 = 3, 新記録上段 = -1");
        EXPECT_TRUE(form.close());
        EXPECT_TRUE(boxes.prompts().isEmpty());
    }
    // A change of its own is asked about, whatever the other stored.
    frmSetPrint form;
    form.show();
    otherTerminalRuns("UPDATE 大会設定 SET 学校 = 2");
    click(form.option("ラップ", 2));
    boxes.answer(vbCancel);
    EXPECT_FALSE(form.close());
    EXPECT_EQ(boxes.prompts(), QStringList{"内容が変更されています。保存しますか？"});
    // Saved, then changed again by the other: nothing of the screen's own to ask about.
    boxes.clear();
    QTest::keyClick(form.CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました。"});
    otherTerminalRuns("UPDATE 大会設定 SET ラップ = 3");
    boxes.clear();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(setting("学校").toInt(), 2);
    EXPECT_EQ(setting("ラップ").toInt(), 3);
}
