/*
 * Compares the program's MainMenuBar with a plain QMenuBar holding the same titles. The fixture
 * fills and shows both bars, and the test then applies one change after another to each and
 * compares their pictures after every step. Changes are not undone unless a later step does it, so
 * the font and palette set late are still in force when the mouse moves over a title.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "shell/MainMenuBar.h"
#include "shell/MainMenus.h"

namespace {

// The main window's bar and a bar drawn by the application's style alone, with the
// program's titles: after every change the two look alike to the pixel.
class MainMenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (QMenuBar* bar : bars()) {
            // Each title gets a menu with one entry, as the titles alone are compared and no menu
            // is opened.
            for (const MenuDef& m : mainMenuTable()) bar->addMenu(m.caption)->addAction(QStringLiteral("項目"));
            bar->setFixedWidth(1200);
            bar->show();
        }
        // Both bars are windows of their own here; the test body runs only once both are exposed,
        // since a failed assertion in SetUp skips it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    }

    std::vector<QMenuBar*> bars() { return {&kept, &plain}; }

    void expectAlike() {
        const QImage drawn = kept.grab().toImage();
        const QImage direct = plain.grab().toImage();
        // The width is fixed at 1200, so a difference in size could only come from the height.
        ASSERT_EQ(drawn.size(), direct.size());
        EXPECT_TRUE(drawn == direct);
    }

    MainMenuBar kept;
    QMenuBar plain;
};

TEST_F(MainMenuBarTest, TitlesLookAsTheStyleDrawsThemThroughEveryChange) {
    const struct {
        const char* change;
        std::function<void(QMenuBar&)> apply;
    } steps[] = {
        {"as built", [](QMenuBar&) {}},
        {"meet menus disabled",
         [](QMenuBar& bar) {
             // Title 0 stays enabled while titles 1 to 7 are disabled, so one picture holds both
             // looks. The menu table must have at least eight titles for this.
             for (int i = 1; i < 8; ++i) bar.actions()[i]->setEnabled(false);
         }},
        {"drawn again disabled", [](QMenuBar&) {}},
        {"meet menus enabled",
         [](QMenuBar& bar) {
             for (QAction* a : bar.actions()) a->setEnabled(true);
         }},
        {"a title renamed", [](QMenuBar& bar) { bar.actions()[3]->setText(QStringLiteral("大会設定(&S)")); }},
        {"the bar disabled", [](QMenuBar& bar) { bar.setEnabled(false); }},
        {"the bar enabled", [](QMenuBar& bar) { bar.setEnabled(true); }},
        {"another font",
         [](QMenuBar& bar) {
             QFont f = bar.font();
             f.setPointSize(f.pointSize() + 1);
             bar.setFont(f);
             // The larger font may need a taller bar; the fixed width holds, so only the height
             // follows.
             bar.adjustSize();
         }},
        {"another palette",
         [](QMenuBar& bar) {
             QPalette p = bar.palette();
             p.setColor(QPalette::Window, QColor(230, 240, 255));
             p.setColor(QPalette::ButtonText, Qt::darkBlue);
             bar.setPalette(p);
         }},
        {"the mouse over a title",
         [](QMenuBar& bar) { QTest::mouseMove(&bar, bar.actionGeometry(bar.actions()[4]).center()); }},
        {"the mouse gone", [](QMenuBar& bar) { QTest::mouseMove(&bar, QPoint(bar.width() - 40, 2)); }},
    };
    // The last step moves the mouse to x = 1160, near the right end of the bar, so that title 4
    // has to lose its highlight.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        for (QMenuBar* bar : bars()) step.apply(*bar);
        expectAlike();
    }
}

}  // namespace
