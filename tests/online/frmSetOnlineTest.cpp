/*
 * Checks the online settings screen against an ini file, from loading through to saving. Each test
 * writes the ini first and then builds a frmSetOnline, because the controls already hold the
 * stored values once the constructor returns. It then works the controls, saves through Command1
 * or F10, and reads the ini back. The scoreboard part also depends on the global gbDenkoUse, which
 * must be set before the screen is built, and its save updates giDenkoLine and giDenkoHyu as well
 * as the ini.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "OnlineFixture.h"
#include "online/DenkoLines.h"
#include "online/frmSetOnline.h"

namespace {

using frmSetOnlineTest = OnlineFixture;

TEST_F(frmSetOnlineTest, WithoutOnlineSettingsTheDefaultsAreShownAndSaved) {
    writeIni({QStringLiteral("[Denko]"), QStringLiteral("Denko_Line=4"), QStringLiteral("Denko_Hyu=1")});
    frmSetOnline screen;
    EXPECT_EQ(screen.cmbPort->count(), 11);
    EXPECT_EQ(screen.cmbPort->currentText(), QStringLiteral("0"));
    EXPECT_TRUE(screen.optOnline[0]->isChecked());  // off until switched on
    EXPECT_FALSE(screen.cmbPort->isEnabled());
    EXPECT_TRUE(screen.chkFlash->isChecked());
    EXPECT_EQ(screen.txtFlashTime->text(), QStringLiteral("10"));
    // The screen is never shown here, so isVisible() would be false in any case; isHidden() tells
    // whether the frame itself was hidden.
    EXPECT_TRUE(screen.fraDenko->isHidden());
    screen.Command1->click();
    // With no [ONLINE] section to load, a save still writes out the full set of defaults, Settings
    // and Interval among them.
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
    // The casts give the braced list one element type; with mixed widget pointers the loop would
    // not compile.
    for (QWidget* w : {static_cast<QWidget*>(screen.cmbPort), static_cast<QWidget*>(screen.chkFlash),
                       static_cast<QWidget*>(screen.txtFlashTime), static_cast<QWidget*>(screen.fraPort)})
        EXPECT_FALSE(w->isEnabled());
    QTest::keyClick(&screen, Qt::Key_F10);
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("Use")), QStringLiteral("0"));
    // These stored values differ from the defaults 9600,N,8,2 and 500, so a save that fell back to
    // defaults would fail here. The port likewise stays 3 although its box is disabled.
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("Settings")), QStringLiteral("4800,E,7,1"));
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("Interval")), QStringLiteral("250"));
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("PORT")), QStringLiteral("3"));
}

// A flash time outside 1 to 99 is named and the box keeps the time it held.
TEST_F(frmSetOnlineTest, AFlashTimeOutsideItsRangeKeepsTheTimeTheBoxHeld) {
    // Each row holds the text typed, the text the box ends with, and whether a message appears.
    // 7.9 is cut to 7 without a message, while 150 brings the message and puts 25 back.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"150", "25", true}, {"0", "25", true}, {"abc", "25", true}, {"7.9", "7", false}, {"99", "99", false}};
    for (const auto& [typed, kept, told] : cases) {
        boxes.clear();
        // Each pass saves its result, so the ini is rewritten: after the 7.9 row it holds 7, and
        // the next screen would not start at 25.
        writeIni({QStringLiteral("[ONLINE]"), QStringLiteral("Flash_Time=25")});
        frmSetOnline screen;
        ASSERT_EQ(screen.txtFlashTime->text(), QStringLiteral("25"));
        screen.txtFlashTime->setText(QLatin1String(typed));
        // setText moves no focus, so the handler is called directly.
        screen.txtFlashTime_LostFocus();
        EXPECT_EQ(screen.txtFlashTime->text(), QLatin1String(kept)) << typed;
        EXPECT_EQ(boxes.prompts(), told ? QStringList{QStringLiteral("範囲外です。")} : QStringList()) << typed;
        screen.Command1_Click();
        EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("Flash_Time")), QLatin1String(kept)) << typed;
    }
}

TEST_F(frmSetOnlineTest, ScoreboardLinesAreListedAndTheChoiceSaved) {
    gbDenkoUse = true;
    // DenK03 is left out on purpose: the list closes the gap, putting DenK04 at index 2.
    // Denko_Line=5 matches the number after the comma, which selects 第二, not a position in the
    // list.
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
    // The number belonging to 第四 is saved, 7, not its index 2.
    EXPECT_EQ(ini(QStringLiteral("Denko"), QStringLiteral("Denko_Line")), QStringLiteral("7"));
    EXPECT_EQ(ini(QStringLiteral("Denko"), QStringLiteral("Denko_Hyu")), QStringLiteral("0"));
    EXPECT_EQ(giDenkoLine, 7);
    EXPECT_EQ(giDenkoHyu, 0);
}

}  // namespace
