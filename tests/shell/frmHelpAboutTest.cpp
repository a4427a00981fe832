/*
 * Opens the about box through its menu item, as an operator would, and checks its texts and the
 * ways to close it. The ini has to be written before startMain so that the start finds it.
 */
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "ShellFixture.h"
#include "shell/frmHelpAbout.h"

namespace {

class frmHelpAboutTest : public ShellFixture {
protected:
    // Gives null when no such form is open after the menu item.
    frmHelpAbout* openAbout() {
        main->menuItem(QStringLiteral("mnuHelpAbout"))->trigger();
        return qobject_cast<frmHelpAbout*>(main->findForm(QStringLiteral("frmHelpAbout")));
    }
};

TEST_F(frmHelpAboutTest, ShowsTitleVersionAndTheInstallationLines) {
    writeIni({"[APP]", "Report2=第二行"});
    startMain();
    frmHelpAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("zuのﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(about->lblTitle->text(), QStringLiteral("zu"));
    EXPECT_EQ(about->lblVersion->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 5.1.2"));
    // The heading is followed by three lines, each ended by a line feed. Report2 fills the middle
    // one; the two without a setting stay empty.
    EXPECT_EQ(about->lblDescription->text(), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの説明\n\n第二行\n\n"));
}

TEST_F(frmHelpAboutTest, WithoutAppSectionTheDescriptionHasThreeEmptyLines) {
    startMain();
    frmHelpAbout* about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->lblDescription->text(), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの説明\n\n\n\n"));
}

TEST_F(frmHelpAboutTest, EscEnterAndOkCloseTheBoxAndOnlyOneIsOpen) {
    startMain();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        frmHelpAbout* about = openAbout();
        ASSERT_NE(about, nullptr);
        // Asking again while the box is open must not add a second one.
        openAbout();
        EXPECT_EQ(openFormNames().count(QStringLiteral("frmHelpAbout")), 1);
        QTest::keyClick(about->cmdOK, key);
        // Carries out a deletion put off by closing, so the next round starts without the old box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main->findForm(QStringLiteral("frmHelpAbout")), nullptr);
    }
    frmHelpAbout* about = openAbout();
    QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    EXPECT_EQ(main->findForm(QStringLiteral("frmHelpAbout")), nullptr);
}

}  // namespace
