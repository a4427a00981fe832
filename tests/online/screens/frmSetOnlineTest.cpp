/*
 * Tests the dialog for the online settings as a round trip: the settings file fills the boxes when
 * the dialog is built, and 設定終了 or F10 writes them back. Each test therefore writes the file
 * first, then builds the dialog, acts on it and reads the file again. The scoreboard part also
 * hangs on the global gbDenkoUse, which has to be set before the dialog is built, and its save
 * updates globals as well as the file.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "online/OnlineFixture.h"
#include "platform/box/NumberBox.h"
#include "online/scoreboard/DenkoLines.h"
#include "online/screens/frmSetOnline.h"

namespace {

using frmSetOnlineTest = OnlineFixture;

TEST_F(frmSetOnlineTest, WithoutOnlineSettingsTheDefaultsAreShownAndSaved) {
    // The file has no ONLINE section at all, so each online value shown below is a default, and
    // the save has to create the keys.
    writeIni({QStringLiteral("[Denko]"), QStringLiteral("Denko_Line=4"), QStringLiteral("Denko_Hyu=1")});
    frmSetOnline screen;
    EXPECT_EQ(screen.cmbPort->count(), 11);
    EXPECT_EQ(screen.cmbPort->currentText(), QStringLiteral("0"));
    EXPECT_TRUE(screen.optOnline[0]->isChecked());  // off until switched on
    EXPECT_FALSE(screen.cmbPort->isEnabled());
    EXPECT_TRUE(screen.chkFlash->isChecked());
    EXPECT_EQ(screen.txtFlashTime->text(), QStringLiteral("10"));
    // The dialog is never shown here, so isVisible would be false for any frame; isHidden tells
    // whether this one was hidden on purpose.
    EXPECT_TRUE(screen.fraDenko->isHidden());
    screen.Command1->click();
    const std::pair<const char*, const char*> saved[] = {{"PORT", "0"},     {"Settings", "9600,N,8,2"},
                                                         {"Interval", "500"}, {"Use", "0"},
                                                         {"Flash_Use", "1"}, {"Flash_Time", "10"}};
    for (const auto& [key, value] : saved)
        EXPECT_EQ(ini(QStringLiteral("ONLINE"), QLatin1String(key)), QLatin1String(value)) << key;
    // Without the scoreboard its settings stay untouched.
    EXPECT_EQ(ini(QStringLiteral("Denko"), QStringLiteral("Denko_Line")), QStringLiteral("4"));
    EXPECT_EQ(ini(QStringLiteral("Denko"), QStringLiteral("Denko_Hyu")), QStringLiteral("1"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmSetOnlineTest, StoredValuesAreShownAndTheModeSwitchGreysThePort) {
    // Each value differs from the default in the test before, so a default cannot pass for a
    // stored value.
    writeIni({QStringLiteral("[ONLINE]"), QStringLiteral("PORT=3"), QStringLiteral("Settings=4800,E,7,1"),
              QStringLiteral("Interval=250"), QStringLiteral("Use=1"), QStringLiteral("Flash_Use=0"),
              QStringLiteral("Flash_Time=25")});
    frmSetOnline screen;
    EXPECT_TRUE(screen.optOnline[1]->isChecked());
    EXPECT_TRUE(screen.cmbPort->isEnabled());
    EXPECT_EQ(screen.cmbPort->currentText(), QStringLiteral("3"));
    EXPECT_FALSE(screen.chkFlash->isChecked());
    EXPECT_EQ(screen.txtFlashTime->text(), QStringLiteral("25"));
    screen.optOnline[0]->click();
    for (QWidget* w : {static_cast<QWidget*>(screen.cmbPort), static_cast<QWidget*>(screen.chkFlash),
                       static_cast<QWidget*>(screen.txtFlashTime), static_cast<QWidget*>(screen.fraPort)})
        EXPECT_FALSE(w->isEnabled());
    // The greyed boxes are saved too: switching the mode off changes Use to 0 but must not lose
    // the port, the line settings or the interval.
    QTest::keyClick(&screen, Qt::Key_F10);
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("Use")), QStringLiteral("0"));
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("Settings")), QStringLiteral("4800,E,7,1"));
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("Interval")), QStringLiteral("250"));
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("PORT")), QStringLiteral("3"));
}

// A flash time typed is taken as funCInt reads it whether the box is left first or 設定終了
// is asked for with the cursor still in it (F10 or a click): a time outside 1 to 99, or
// one that is no number, is named, the box keeps the time it held with the focus, and the
// dialog stays open without writing anything.
TEST_F(frmSetOnlineTest, AFlashTimeTypedIsTakenOrRefusedBeforeTheSave) {
    // 150 and 0 lie outside the range, while 99 is its upper end and is taken. "7.9" loses its
    // fraction and becomes 7, full-width digits count as digits, but "1x" is refused rather than
    // read as 1.
    const struct {
        const char* typed;
        const char* kept;
        bool told;
    } cases[] = {{"150", "25", true}, {"0", "25", true},  {"abc", "25", true}, {"1x", "25", true},
                 {"", "25", true},    {"7.9", "7", false}, {"99", "99", false}, {"１２", "12", false}};
    enum Ending { Tab, F10, Click };
    const struct {
        Ending ending;
        const char* name;
    } endings[] = {{Tab, "Tab"}, {F10, "F10 in the box"}, {Click, "a click on 設定終了"}};
    for (const auto& c : cases) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(std::string(c.typed) + ", " + ending.name);
            // Prompts are compared as a whole list, so those of the round before must go.
            boxes.clear();
            // Written anew each round because a round that saves changes it. Use=1 is needed since
            // the flash time box is greyed otherwise, and PORT is left out so that its presence
            // later proves a save.
            writeIni({QStringLiteral("[ONLINE]"), QStringLiteral("Use=1"), QStringLiteral("Flash_Time=25")});
            frmSetOnline screen;
            screen.show();
            screen.activateWindow();
            // Focus only moves as it does for an operator when the window is active, and leaving
            // the box is part of what is tried.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            ASSERT_EQ(screen.txtFlashTime->text(), QStringLiteral("25"));
            screen.txtFlashTime->setFocus();
            QApplication::processEvents();
            screen.txtFlashTime->selectAll();
            QTest::keyClick(screen.txtFlashTime, Qt::Key_Delete);
            // The characters are sent as key text, because the full-width digits have no key code
            // of their own.
            for (const QChar ch : QString::fromUtf8(c.typed))
                QTest::sendKeyEvent(QTest::Click, screen.txtFlashTime, Qt::Key_unknown, QString(ch), {});
            switch (ending.ending) {
            case Tab: QTest::keyClick(screen.txtFlashTime, Qt::Key_Tab); break;
            case F10: QTest::keyClick(screen.txtFlashTime, Qt::Key_F10); break;
            case Click: QTest::mouseClick(screen.Command1, Qt::LeftButton); break;
            }
            QApplication::processEvents();
            EXPECT_EQ(screen.txtFlashTime->text(), QLatin1String(c.kept));
            // Exactly one message is allowed, even for the click, which both leaves the box and
            // asks for the save.
            EXPECT_EQ(boxes.prompts(), c.told ? QStringList{QStringLiteral("範囲外です。")} : QStringList());
            // Tab never saves, even with a good time: "7.9" and Tab leaves 7 in the box and 25 in
            // the file, while F10 writes 7 and closes the dialog.
            const bool saved = ending.ending != Tab && !c.told;
            EXPECT_EQ(screen.isVisible(), !saved);
            if (c.told) EXPECT_EQ(QApplication::focusWidget(), screen.txtFlashTime);
            EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("PORT")), saved ? QStringLiteral("0") : QString());
            EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("Flash_Time")), QLatin1String(saved ? c.kept : "25"));
        }
    }
}

TEST_F(frmSetOnlineTest, ScoreboardLinesAreListedAndTheChoiceSaved) {
    gbDenkoUse = true;
    // DenK03 is missing, and the gap must not end the list: 第四 is still its third entry. The name
    // before the comma is shown and the number after it is what Denko_Line holds, so 5 selects 第二.
    writeIni({QStringLiteral("[DENKO]"), QStringLiteral("DenK01=第一,3"), QStringLiteral("DenK02=第二,5"),
              QStringLiteral("DenK04=第四,7"), QStringLiteral("Denko_Line=5"), QStringLiteral("Denko_Hyu=1")});
    frmSetOnline screen;
    EXPECT_FALSE(screen.fraDenko->isHidden());
    ASSERT_EQ(screen.cmbDenko->count(), 3);
    EXPECT_EQ(screen.cmbDenko->itemText(2), QStringLiteral("第四"));
    EXPECT_EQ(screen.cmbDenko->currentText(), QStringLiteral("第二"));
    EXPECT_TRUE(screen.chkHyu->isChecked());
    screen.cmbDenko->setCurrentIndex(2);
    screen.chkHyu->setChecked(false);
    screen.Command1_Click();
    EXPECT_EQ(ini(QStringLiteral("Denko"), QStringLiteral("Denko_Line")), QStringLiteral("7"));
    EXPECT_EQ(ini(QStringLiteral("Denko"), QStringLiteral("Denko_Hyu")), QStringLiteral("0"));
    // The globals must follow the save along with the file: choosing 第四 gives 7 in both.
    EXPECT_EQ(giDenkoLine, 7);
    EXPECT_EQ(giDenkoHyu, 0);
}

}  // namespace
