// Every screen of the program opened on a meet of realistic data, at the place and
// size it opens at and maximised where it can be: it is placed as its design says,
// fits a 1280x1024 screen and the main window's client area, and shows its controls,
// captions and values whole (ScreenFit). A screen registered in the screen catalog
// is checked once it has its line in everyScreen(); the test
// EveryRegisteredScreenHasItsLine fails until it has. What a screen may keep is
// listed in kExceptions, with the reason; an exception that no longer matches a fault
// fails the test too, so that the list only ever shrinks.
//
// With MIORA_SCREENSHOTS naming a folder, each case also writes a picture of the
// main window (or of its own window) there: scripts/screenshots.sh. The screens and how
// each is opened are those of EveryScreenCases.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QGuiApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include "EveryScreenCases.h"
#include "shell/ProgramScreens.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmMain.h"
#include "support/ScreenFit.h"

namespace {

// A 1280x1024 screen.
const QRect kScreen(0, 0, 1280, 1024);

constexpr int px(int twips) { return twips / 15; }

// Faults of placement and window boxes, besides those of ScreenFit.
const QString kPlace = QStringLiteral("place");
const QString kBoxes = QStringLiteral("boxes");

// ----------------------------------------------------------------------------- exceptions

// What a screen keeps for now, and why. Remove a line when its screen is mended: a line
// that matches no fault fails the test.
const std::vector<FitException>& exceptions() {
    static const std::vector<FitException> all = {
        {"frmSetGradeAge", "overlap", "*", "the grade boxes stand 240 twips apart at 270 twips high, as designed"},
        {"frmSetProgTimeTable", "overlap", "QLabel(\"手 動 設 定\") / QLabel(\"計算方式 ［ ］\")",
         "the calculation mode stands inside the brackets of its heading, which frame it"},
        {"frmSetTaikai", "place", "frmSetTaikai",
         "its window is as high as designed (the class window stands under it), its inner area as wide"},
        {"frmKSetGame", "place", "frmKSetGame",
         "its window is as high as designed (the screens under it are placed by it), its inner area as wide"},
    };
    return all;
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool near(int have, int want) { return qAbs(have - want) <= 3; }

class EveryScreenFitsTest : public EveryScreenTest {
protected:
    // The design's placement and window boxes.
    std::vector<FitFault> placeFaults(const ScreenCase& c, QWidget* form, QWidget* window) {
        std::vector<FitFault> faults;
        const QRect g = window->isWindow() ? window->frameGeometry() : window->geometry();
        const QSize inner = form->size();
        // The window has the size, or its inner area has it: not the one's width and the
        // other's height.
        const auto sizeIs = [&](int width, int height) {
            const auto fits = [&](const QSize& have) {
                return (width <= 0 || near(have.width(), px(width))) && (height <= 0 || near(have.height(), px(height)));
            };
            return fits(g.size()) || fits(inner);
        };
        QString wanted;
        const Placement& p = c.place;
        switch (p.kind) {
        case Placement::Free: break;
        case Placement::At: {
            const int width = p.width == 0 && p.height != 0 ? clientArea().width() * 15 : p.width;
            if (!near(g.x(), px(p.left)) || !near(g.y(), px(p.top)) || !sizeIs(width, p.height))
                wanted = QStringLiteral("at %1,%2 size %3x%4 twips").arg(p.left).arg(p.top).arg(width).arg(p.height);
            break;
        }
        case Placement::Fill:
            if (!near(g.x(), 0) || !near(g.y(), 0) || !near(g.width(), clientArea().width()) ||
                !near(g.height(), clientArea().height()))
                wanted = QStringLiteral("filling the client area ") + rectText(clientArea());
            break;
        case Placement::BelowList: {
            QWidget* list = main->findForm(QStringLiteral("frmKSetGame"));
            const QRect l = list ? list->parentWidget()->geometry() : QRect();
            if (!near(g.x(), l.x()) || !near(g.y(), l.bottom() + 1 + px(p.top)) || !sizeIs(p.width, p.height))
                wanted = QStringLiteral("under the programme list %1, %2x%3 twips").arg(rectText(l)).arg(p.width).arg(p.height);
            break;
        }
        case Placement::TopRight:
            if (!near(g.right(), clientArea().right()) || !near(g.y(), 0))
                wanted = QStringLiteral("in the top right corner of ") + rectText(clientArea());
            break;
        case Placement::Centred: {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            if (!near(g.center().x(), screen.center().x()) || !near(g.center().y(), screen.center().y()))
                wanted = QStringLiteral("centred on the screen ") + rectText(screen);
            break;
        }
        case Placement::CentredInClient:
            if (!near(g.center().x(), clientArea().center().x()) || !near(g.center().y(), clientArea().center().y()) ||
                !sizeIs(p.width, p.height))
                wanted = QStringLiteral("centred in %1, %2x%3 twips").arg(rectText(clientArea())).arg(p.width).arg(p.height);
            break;
        case Placement::Maximised:
            if (!window->isMaximized()) wanted = QStringLiteral("maximised");
            break;
        }
        if (!wanted.isEmpty())
            faults.push_back({kPlace, c.form, QStringLiteral("%1, wanted %2").arg(rectText(g), wanted)});
        if (c.boxes == Boxes::None) {
            const Qt::WindowFlags f = window->windowFlags();
            const bool custom = f.testFlag(Qt::CustomizeWindowHint) || window->isWindow();
            const bool minMax = !custom || f.testFlag(Qt::WindowMinimizeButtonHint) || f.testFlag(Qt::WindowMaximizeButtonHint);
            if (minMax) faults.push_back({kBoxes, c.form, QStringLiteral("shows minimise or maximise buttons")});
        }
        return faults;
    }

    // A picture of every other page of the screen's tab controls.
    void shootTabs(QWidget* form, QWidget* w, const QString& name) {
        if (qEnvironmentVariableIsEmpty("MIORA_SCREENSHOTS")) return;
        int n = 0;
        for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible()) continue;
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == shown || !tabs->isTabVisible(i)) continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                shoot(w, QStringLiteral("%1_tab%2_%3").arg(name).arg(n).arg(i));
            }
            tabs->setCurrentIndex(shown);
            ++n;
        }
        QApplication::processEvents();
    }

    void shoot(QWidget* w, const QString& name) {
        const QString dir = qEnvironmentVariable("MIORA_SCREENSHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    }

};

// Adds the faults not known yet (a screen looked at twice finds the same again).
void addAll(std::vector<FitFault>& to, const std::vector<FitFault>& from) {
    for (const FitFault& f : from)
        if (std::none_of(to.begin(), to.end(), [&](const FitFault& t) { return t.kind == f.kind && t.control == f.control; }))
            to.push_back(f);
}

}  // namespace

TEST_P(EveryScreenFitsTest, OpensInPlaceAndShowsEverythingWhole) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open; shown: "
                             << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QWidget* window = sub ? static_cast<QWidget*>(sub) : form;
    const QRect room = sub ? clientArea() : kScreen;

    std::vector<FitFault> faults;
    addAll(faults, placeFaults(c, form, window));
    addAll(faults, windowFitFaults(window, room));
    if (sub) {
        // The form inside its own window.
        if (!sub->contentsRect().adjusted(-1, -1, 1, 1).contains(form->geometry()))
            addAll(faults, {{fitkind::Outside, c.form,
                             QStringLiteral("%1 outside its window %2").arg(rectText(form->geometry()), rectText(sub->contentsRect()))}});
    }
    addAll(faults, contentFitFaults(form));
    shoot(sub ? static_cast<QWidget*>(main) : window, c.name);
    shootTabs(form, sub ? static_cast<QWidget*>(main) : window, c.name);

    // Maximised, where its window can be.
    const bool sizable = sub && sub->minimumSize() != sub->maximumSize() &&
                         (!sub->windowFlags().testFlag(Qt::CustomizeWindowHint) ||
                          sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    if (sizable && !sub->isMaximized()) {
        sub->showMaximized();
        QApplication::processEvents();
        addAll(faults, contentFitFaults(form));
        shoot(main, c.name + QStringLiteral("_maximised"));
    }

    const std::vector<FitFault> left = unexcused(c.name, faults, exceptions());
    QStringList texts;
    for (const FitFault& f : left) texts << f.text();
    EXPECT_TRUE(left.empty()) << c.name.toStdString() << " does not fit or read:\n  "
                              << texts.join(QStringLiteral("\n  ")).toStdString();
    for (const FitException& e : exceptions()) {
        if (e.screen != c.name) continue;
        const bool used = std::any_of(faults.begin(), faults.end(), [&](const FitFault& f) { return covers(e, f); });
        EXPECT_TRUE(used) << "exception no longer needed, remove it: " << e.screen.toStdString() << " "
                          << e.kind.toStdString() << " " << e.control.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenFitsTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });

// A screen put into the screen catalog is looked at by the test above once it has its
// line in everyScreen().
TEST(EveryScreenFits, EveryRegisteredScreenHasItsLine) {
    ScopedProgramState state;
    registerProgramScreens();
    for (const QString& name : ScreenCatalog::names()) {
        if (!ScreenCatalog::screen(name)) continue;  // a command
        const bool listed = std::any_of(everyScreen().begin(), everyScreen().end(),
                                        [&](const ScreenCase& c) { return c.form == name; });
        EXPECT_TRUE(listed) << name.toStdString()
                            << " is registered but not checked: give it its line in everyScreen() of "
                               "tests/shell/EveryScreenCases.cpp, with the place its design gives";
    }
}
