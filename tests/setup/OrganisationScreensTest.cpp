// The organisation master screens open from their menu items and tree nodes
// in the main window, once each, and the return to the meet list stops at one
// that keeps unsaved edits.
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "MainWindowMeet.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/OrganisationScreens.h"
#include "setup/frmMasDantai.h"
#include "shell/ScreenCatalog.h"

namespace {

// Both the opening test and the teardown run over this table. A screen that
// registerOrganisationScreens adds needs a row here, or it is neither tested nor taken out of the
// catalog again.
const char16_t* const kScreens[][3] = {
    // menu item, form, tree node
    {u"mnuMasDantai", u"frmMasDantai", u"MasDantai"},
    {u"mnuMasDantai2", u"frmMasDantai2", u"MasDantai2"},
    {u"mnuMasShozoku", u"frmMasShozoku", u"MasShozoku"},
    {u"mnuMasTeam", u"frmMasTeam", u"MasTeam"},
};

}  // namespace

class OrganisationScreensTest : public MainWindowMeetTest {
protected:
    OrganisationScreensTest() : MainWindowMeetTest(registerOrganisationScreens) {}
    // The base teardown runs first, so the catalog entries are still there while it does its work.
    // They are removed afterwards because the catalog is reached through static calls and is not
    // part of the fixture.
    void TearDown() override {
        MainWindowMeetTest::TearDown();
        for (const auto& s : kScreens) ScreenCatalog::unregister(QString::fromUtf16(s[1]));
    }
};

TEST_F(OrganisationScreensTest, EachScreenOpensOnceFromItsMenuItemAndTreeNode) {
    for (const auto& s : kScreens) {
        const QString item = QString::fromUtf16(s[0]);
        const QString form = QString::fromUtf16(s[1]);
        ASSERT_NE(main->menuItem(item), nullptr) << item.toStdString();
        EXPECT_TRUE(main->menuItem(item)->isEnabled()) << item.toStdString();
        main->menuItem(item)->trigger();
        QTreeWidgetItem* node = nullptr;
        // Nodes carry their key in the UserRole data, so the search does not depend on the caption
        // shown.
        for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QString::fromUtf16(s[2])) node = *it;
        ASSERT_NE(node, nullptr) << form.toStdString();
        // A second request for a form that is already open; the count must stay at 1 rather than
        // reach 2.
        main->runMenuItem(item);
        EXPECT_EQ(1, openCount(form)) << form.toStdString();
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(OrganisationScreensTest, ReturningToTheMeetListStopsAtUnsavedRegionalBodies) {
    main->menuItem(QStringLiteral("mnuMasDantai"))->trigger();
    auto* screen = qobject_cast<frmMasDantai*>(main->findForm(QStringLiteral("frmMasDantai")));
    ASSERT_NE(screen, nullptr);
    // Sets the changed flag directly, with no cell edited, which is enough to bring up the
    // question on leaving.
    screen->LetUPD(true);
    // Cancel must stop the whole return: the edited screen stays open and frmInit is not opened.
    boxes.answer(vbCancel);
    main->mnuMenuInit_Click();
    EXPECT_EQ(QStringList{QStringLiteral("内容が変更されています。保存しますか？")}, boxes.prompts());
    EXPECT_EQ(1, openCount(QStringLiteral("frmMasDantai")));
    EXPECT_EQ(0, openCount(QStringLiteral("frmInit")));
}
