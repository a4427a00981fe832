// The main window's Edit menu on every screen, as the operator opens it from the menu with
// the programme list open before it: a screen whose grids its commands do not act on has
// the menu and every item off (its Ctrl+C, Ctrl+V and 貼り付け would do nothing there),
// whatever screen set the menu before it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "EveryScreenCases.h"
#include "shell/EditMenu.h"
#include "shell/EditMenuTarget.h"
#include "shell/frmMain.h"

namespace {

class EveryScreenEditMenuTest : public EveryScreenTest {};

}  // namespace

TEST_P(EveryScreenEditMenuTest, TheEditMenuIsOffWhereItsCommandsDoNothing) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QApplication::processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub || main->mdiArea()->activeSubWindow() != sub) GTEST_SKIP() << "not the active child window";
    if (dynamic_cast<EditMenuTarget*>(form)) GTEST_SKIP() << "the Edit menu's commands act on its grids";
    const EditMenu& menu = *main->editMenu();
    const std::pair<const char*, const QAction*> items[] = {
        {"編集", menu.menu()->menuAction()}, {"ｺﾋﾟｰ", menu.mnuEditCopy()},   {"貼り付け", menu.mnuEditPaste()},
        {"挿入", menu.mnuEditInsert()},      {"削除", menu.mnuEditDelete()}, {"切り取り", menu.mnuEditCut()},
        {"切り取った行の挿入", menu.mnuEditInsert2()},
    };
    for (const auto& [name, item] : items) EXPECT_FALSE(item->isEnabled()) << name;
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenEditMenuTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });
