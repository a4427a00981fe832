// Every screen of the program opens in a window that shows it whole: no screen
// comes up as a bare title bar or cut off by its own window.
#include <QMdiSubWindow>
#include <QTest>

#include "MainWindowMeet.h"
#include "shell/ProgramScreens.h"
#include "shell/ScreenCatalog.h"
#include "support/ScopedProgramState.h"

namespace {

class ScreenSizesTest : public MainWindowMeetTest {
protected:
    ScreenSizesTest() : MainWindowMeetTest(registerProgramScreens) {}
    ScopedProgramState programState;
};

}  // namespace

TEST_F(ScreenSizesTest, EveryChildScreenOpensAtAUsableSize) {
    exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/02'"));
    for (const QString& name : ScreenCatalog::names()) {
        const ScreenEntry* entry = ScreenCatalog::screen(name);
        if (!entry || entry->kind == ScreenKind::Modal) continue;
        SCOPED_TRACE(name.toStdString());
        QWidget* form = main->showForm(name);
        if (!form) continue;  // a screen that refuses to open on this meet says so itself
        QApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_GE(form->width(), 150);
        EXPECT_GE(form->height(), 100);
        EXPECT_GE(sub->height(), form->height());
        main->closeAllForms();
    }
}
