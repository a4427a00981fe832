// The finals seeding dialog in the main window on a fixture meet: opened from the
// programme list on a preliminary, the preselected events, the finisher list with its
// 不参加 ticks, the run with its checks and question, the prints and the [Print] keys.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "CompetitionMainWindow.h"
#include "FinalsSeedingTestSupport.h"
#include "common/IniFile.h"
#include "competition/FinalsSeedPrints.h"
#include "competition/frmKSetGame.h"
#include "competition/frmKSetHan.h"
#include "platform/box/NumberBox.h"
#include "support/TypeText.h"

namespace {

class RecordingPrints : public FinalsSeedPrints {
public:
    void printStartLists(const QList<qint32>& uids, int copies) override {
        startLists = uids;
        startCopies = copies;
    }
    void printResults(qint32 sourceUid) override { results << sourceUid; }
    QList<qint32> startLists;
    int startCopies = 0;
    QList<qint32> results;
};

class FinalsDialogTest : public CompetitionMainWindow<FinalsMeet> {
protected:
    void SetUp() override {
        previousPrints = setFinalsSeedPrints(&prints);
        CompetitionMainWindow::SetUp();
    }
    void TearDown() override {
        CompetitionMainWindow::TearDown();
        setFinalsSeedPrints(previousPrints);
    }

    // Opens the programme list, clicks the event's row and presses F4.
    frmKSetHan* openOn(int uid) {
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        hub = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
        if (!hub) return nullptr;
        for (int i = 0; i < hub->lstView->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = hub->lstView->topLevelItem(i);
            if (item->text(0).toInt() != uid) continue;
            hub->lstView->scrollToItem(item);
            QTest::mouseClick(hub->lstView->viewport(), Qt::LeftButton, {}, hub->lstView->visualItemRect(item).center());
        }
        QTest::keyClick(hub->lstView, Qt::Key_F4);
        return qobject_cast<frmKSetHan*>(main->findForm(QStringLiteral("frmKSetHan")));
    }
    // Ticks 不参加 of the finisher list's row with the keyboard.
    void tick(frmKSetHan* dialog, int row) {
        dialog->lstView->setFocus();
        dialog->lstView->setCurrentItem(dialog->lstView->topLevelItem(row), 0);
        QTest::keyClick(dialog->lstView, Qt::Key_Space);
    }
    static QString selectedText(const QComboBox* combo) {
        return combo->currentIndex() < 0 ? QString() : combo->currentText().trimmed();
    }

    RecordingPrints prints;
    FinalsSeedPrints* previousPrints = nullptr;
    frmKSetGame* hub = nullptr;
};

TEST_F(FinalsDialogTest, SeedsTheFinalAndBFinalFromThePreliminary) {
    meet.exec(QStringLiteral("DELETE FROM プログラム WHERE UID = 4"));  // no semi-final
    swum(20);
    frmKSetHan* dialog = openOn(1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(QStringLiteral("決勝班組"), dialog->windowTitle());
    EXPECT_EQ(1, dialog->cmbPgm1->currentData().toInt());
    EXPECT_EQ(3, dialog->cmbPgm2->currentData().toInt());
    EXPECT_EQ(2, dialog->cmbPgm3->currentData().toInt());
    EXPECT_EQ(QStringLiteral("   2 男子 自由形　　　　　  100m 決勝　 "), dialog->cmbPgm3->currentText());
    ASSERT_EQ(20, dialog->lstView->topLevelItemCount());
    EXPECT_EQ(QStringLiteral("    1"), dialog->lstView->topLevelItem(0)->text(0));
    EXPECT_EQ(QStringLiteral("31.00"), dialog->lstView->topLevelItem(0)->text(2));
    // No [Print] keys: start lists and results not printed, one copy.
    EXPECT_TRUE(dialog->OptList[1]->isChecked());
    EXPECT_TRUE(dialog->OptList[3]->isChecked());
    EXPECT_EQ(QStringLiteral("1"), dialog->txtPrn->text());
    QTest::mouseClick(dialog->OptList[0], Qt::LeftButton);  // start lists printed

    tick(dialog, 2);  // finisher 3 does not take part
    EXPECT_TRUE(dialog->finisherRows()[2].absent);
    QTest::keyClick(dialog, Qt::Key_F3);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(QStringLiteral("8 6 4 1 2 5 7 9"), heat(2, 1));
    EXPECT_EQ(QStringLiteral("16 14 12 10 11 13 15 17 18 19 20"), heat(3, 1));
    EXPECT_EQ((QList<qint32>{3, 2}), prints.startLists);
    EXPECT_EQ(1, prints.startCopies);
    EXPECT_EQ(QStringLiteral("1"), dialog->txtPrn->text());
    EXPECT_TRUE(prints.results.isEmpty());
    // The programme list shows the event it had before.
    ASSERT_TRUE(hub->lstView->currentItem());
    EXPECT_EQ(QStringLiteral("1"), hub->lstView->currentItem()->text(0));
}

TEST_F(FinalsDialogTest, ASemiFinalTargetGoesToTheSemiFinalSeeding) {
    swum(10);
    frmKSetHan* dialog = openOn(1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(4, dialog->cmbPgm3->currentData().toInt());
    EXPECT_EQ(-1, dialog->cmbPgm2->currentIndex());
    QTest::mouseClick(dialog->cmdHan, Qt::LeftButton);
    EXPECT_EQ(2, heats(4));
    EXPECT_EQ(QStringLiteral("- 9 5 1 3 7 - -"), heat(4, 2));
}

TEST_F(FinalsDialogTest, RunRefusesAndAsksBeforeReplacing) {
    swum(10);
    meet.addLane({.uid = 4, .heat = 1, .lane = 4, .swimmer = 77});
    frmKSetHan* dialog = openOn(1);
    ASSERT_TRUE(dialog);

    boxes.answer(vbCancel);
    QTest::keyClick(dialog, Qt::Key_F3);
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_EQ(QStringLiteral("既に班組が行われています。続けますか？"), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
    EXPECT_EQ(QStringLiteral("77"), heat(4, 1));
    EXPECT_TRUE(prints.startLists.isEmpty());

    // Choosing the preliminary as the target too.
    dialog->cmbPgm3->setCurrentIndex(-1);
    boxes.clear();
    QTest::keyClick(dialog, Qt::Key_F3);
    EXPECT_EQ(QStringLiteral("決勝(Ａ決勝)を選択して下さい。"), boxes.last().prompt);

    dialog->lstView->clear();
    QTest::keyClick(dialog, Qt::Key_F3);
    EXPECT_EQ(QStringLiteral("予選の競技が行われていません。確認してください。"), boxes.last().prompt);
}

// The print choices and copies as the dialog opens, by what the settings file holds: a
// key it lacks or holds blank takes the default (start lists and results not printed,
// one copy), a key it holds its value.
TEST_F(FinalsDialogTest, OpensWithTheDefaultPrintChoicesUntilTheSettingsFileHoldsThem) {
    swum(3);
    struct Case {
        const char* name;
        const char* written[3];  // FinStart, FinRank, FinCopy as written; nullptr: not written
        int start;               // the start-list option ticked: 0 行う, 1 行わない
        int rank;                // the results option ticked: 2 行う, 3 行わない
        const char* copies;
    };
    const Case cases[] = {
        {"no [Print] keys", {nullptr, nullptr, nullptr}, 1, 3, "1"},
        {"keys written blank", {"", "", ""}, 1, 3, "1"},
        {"start lists printed, 3 copies", {"0", "3", "3"}, 0, 3, "3"},
        {"results printed, 0 copies kept", {"1", "2", "0"}, 1, 2, "0"},
    };
    const QString keys[3] = {QStringLiteral("FinStart"), QStringLiteral("FinRank"), QStringLiteral("FinCopy")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 3; ++k)
            if (c.written[k])
                ASSERT_TRUE(funINIWrite(QStringLiteral("Print"), keys[k], QString::fromLatin1(c.written[k])));
        frmKSetHan* dialog = openOn(1);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(QStringLiteral("行う"), dialog->OptList[0]->text());
        EXPECT_EQ(QStringLiteral("行わない"), dialog->OptList[1]->text());
        EXPECT_TRUE(dialog->OptList[c.start]->isChecked());
        EXPECT_FALSE(dialog->OptList[1 - c.start]->isChecked());
        EXPECT_TRUE(dialog->OptList[c.rank]->isChecked());
        EXPECT_EQ(QString::fromLatin1(c.copies), dialog->txtPrn->text());
        QTest::keyClick(dialog, Qt::Key_F10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(FinalsDialogTest, PrintChoicesAndCopiesAreKeptInTheSettingsFile) {
    swum(3);
    frmKSetHan* dialog = openOn(1);
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->OptList[1], Qt::LeftButton);
    QTest::mouseClick(dialog->OptList[2], Qt::LeftButton);
    dialog->txtPrn->setFocus();
    dialog->txtPrn->selectAll();
    QTest::keyClicks(dialog->txtPrn, QStringLiteral("2.5"));
    QTest::keyClick(dialog->txtPrn, Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("2"), dialog->txtPrn->text());
    QString value;
    ASSERT_TRUE(funINIRead(QStringLiteral("Print"), QStringLiteral("FinStart"), value));
    EXPECT_EQ(QStringLiteral("1"), value);
    ASSERT_TRUE(funINIRead(QStringLiteral("Print"), QStringLiteral("FinRank"), value));
    EXPECT_EQ(QStringLiteral("2"), value);
    ASSERT_TRUE(funINIRead(QStringLiteral("Print"), QStringLiteral("FinCopy"), value));
    EXPECT_EQ(QStringLiteral("2"), value);

    // A new opening starts from the stored choices.
    QTest::keyClick(dialog, Qt::Key_F10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = openOn(1);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->OptList[1]->isChecked());
    EXPECT_TRUE(dialog->OptList[2]->isChecked());
    EXPECT_EQ(QStringLiteral("2"), dialog->txtPrn->text());
    QTest::keyClick(dialog, Qt::Key_F3);
    EXPECT_TRUE(prints.startLists.isEmpty());
    EXPECT_EQ(QList<qint32>{1}, prints.results);
}

// A count of copies that is no number (x, 1a, -) or no count from 1 to 99 (empty, 0,
// 100, 40000 that funCInt would make 0) is refused by every way the box is left or the
// dialog asked to act: the message, the box showing the copies it held with the focus,
// the settings file as it was, and nothing else: no seeding, no print, the dialog open.
TEST_F(FinalsDialogTest, ACopyCountThatIsNoCountIsRefusedAndNeverStored) {
    swum(10);
    ASSERT_TRUE(funINIWrite(QStringLiteral("Print"), QStringLiteral("FinCopy"), QStringLiteral("3")));
    frmKSetHan* dialog = openOn(1);
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->OptList[0], Qt::LeftButton);  // start lists printed
    const QString noNumber = QStringLiteral("印刷部数には数字を入力して下さい。");
    const QString noCount = QStringLiteral("印刷部数は１～９９部で入力して下さい。");
    const struct {
        const char* typed;
        QString said;
    } typos[] = {{"x", noNumber}, {"1a", noNumber}, {"-", noNumber}, {"", noCount},
                 {"0", noCount},  {"100", noCount}, {"40000", noCount}};
    enum Ending { Tab, Return, F3, F10, ClickHan, ClickClose };
    const struct {
        Ending ending;
        const char* name;
    } endings[] = {{Tab, "Tab"}, {Return, "Enter"}, {F3, "F3"}, {F10, "F10"}, {ClickHan, "班組"}, {ClickClose, "終了"}};
    for (const auto& typo : typos) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(std::string("\"") + typo.typed + "\", " + ending.name);
            boxes.clear();
            dialog->txtPrn->setFocus();
            QApplication::processEvents();
            dialog->txtPrn->selectAll();
            QTest::keyClick(dialog->txtPrn, Qt::Key_Delete);
            QTest::keyClicks(dialog->txtPrn, QString::fromLatin1(typo.typed));
            switch (ending.ending) {
            case Tab: QTest::keyClick(dialog->txtPrn, Qt::Key_Tab); break;
            case Return: QTest::keyClick(dialog->txtPrn, Qt::Key_Return); break;
            case F3: QTest::keyClick(dialog->txtPrn, Qt::Key_F3); break;
            case F10: QTest::keyClick(dialog->txtPrn, Qt::Key_F10); break;
            case ClickHan: QTest::mouseClick(dialog->cmdHan, Qt::LeftButton); break;
            case ClickClose: QTest::mouseClick(dialog->cmdClose, Qt::LeftButton); break;
            }
            QApplication::processEvents();
            EXPECT_EQ(QStringList{typo.said}, boxes.prompts());
            EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
            EXPECT_EQ(QStringLiteral("3"), dialog->txtPrn->text());
            EXPECT_EQ(QApplication::focusWidget(), dialog->txtPrn);
            ASSERT_EQ(dialog, main->findForm(QStringLiteral("frmKSetHan")));
            QString copies;
            ASSERT_TRUE(funINIRead(QStringLiteral("Print"), QStringLiteral("FinCopy"), copies));
            EXPECT_EQ(QStringLiteral("3"), copies);
            EXPECT_TRUE(prints.startLists.isEmpty());
            EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE UID = 4")).toInt());
        }
    }
    // A count of copies typed is taken and stored, and printed with.
    boxes.clear();
    dialog->txtPrn->selectAll();
    typeText(dialog->txtPrn, QStringLiteral("２"));
    QTest::keyClick(dialog->txtPrn, Qt::Key_F3);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(2, prints.startCopies);
    QString copies;
    ASSERT_TRUE(funINIRead(QStringLiteral("Print"), QStringLiteral("FinCopy"), copies));
    EXPECT_EQ(QStringLiteral("2"), copies);
}

}  // namespace
