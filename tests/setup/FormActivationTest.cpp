// A screen's own activation, hooked from its showEvent as the screens do: it runs when
// the screen's child window becomes the active one, and at the hook when asked, once
// each time however often the screen is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>

#include "setup/FormActivation.h"
#include "setup/ScreenHost.h"

namespace {

class ActivatedForm : public QWidget {
public:
    explicit ActivatedForm(bool runNow) : m_runNow(runNow) {}
    int activations = 0;
    bool hooked = false;

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        hookFormActivate(this, hooked, [this] { ++activations; }, m_runNow);
    }

private:
    bool m_runNow;
};

void activate(ScreenHost& host, QWidget* form) {
    host.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    QApplication::processEvents();
}

TEST(FormActivation, RunsWhenItsChildWindowBecomesActiveAndAtTheHookWhenAsked) {
    for (const bool runNow : {true, false}) {
        SCOPED_TRACE(runNow ? "run now" : "not now");
        ScreenHost host;
        auto* form = new ActivatedForm(runNow);
        form->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = host.area->addSubWindow(form);
        sub->show();  // shown before it is made the active window: the hook alone runs it
        QApplication::processEvents();
        ASSERT_TRUE(form->hooked);
        EXPECT_EQ(form->activations, runNow ? 1 : 0);

        int before = form->activations;
        auto* other = host.open(new ActivatedForm(false));
        EXPECT_EQ(form->activations, before) << "another window made active";
        activate(host, form);
        EXPECT_EQ(form->activations, before + 1);
        activate(host, form);
        EXPECT_EQ(form->activations, before + 1) << "already the active window";

        // Shown again, the screen is not hooked twice: one activation, one run.
        form->hide();
        form->show();
        QApplication::processEvents();
        before = form->activations;
        activate(host, other);
        activate(host, form);
        EXPECT_EQ(form->activations, before + 1);
    }
}

// A screen shown outside a child window (not yet placed in one) is not hooked: the next
// showEvent tries again.
TEST(FormActivation, AScreenOutsideAChildWindowIsNotHookedYet) {
    ActivatedForm form(true);
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(form.hooked);
    EXPECT_EQ(form.activations, 0);
}

}  // namespace
