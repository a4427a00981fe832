// A code typed into a list cell is the code typed. In a list that takes no typing it picks
// the item whose code equals it, the characters typed one soon after another making one
// code ("1" then "0": 10), a pause starting a new one; a code no item has is refused as any
// value the cell does not know, whichever way the edit ends, and the cell keeps its item.
// A list that takes typing takes the text as typed, never an item that begins with it.
// Typed into the opened list, a code is taken the same way. Driven with real keys, the
// refusal in a real box that takes the focus.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <functional>

#include "GridTestSupport.h"
#include "support/RealMsgBoxes.h"

using namespace gridtest;

namespace {

enum Col { Name = 1, Level = 2, Colour = 3, Klass = 4 };

QStringList twelveClasses() {
    QStringList items;
    for (int n = 1; n <= 12; ++n) items << QStringLiteral("%1:%2").arg(n).arg(QChar(u'A' + n - 1));
    return items;
}

class SpreadGridListCode : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        grid = new SpreadGrid(&window);
        layout->addWidget(grid);
        grid->setMaxCols(4);
        grid->setMaxRows(3);
        const QStringList headings{"名前", "区分", "色", "クラス"};
        for (int c = Name; c <= Klass; ++c) grid->setText(c, 0, headings[c - 1]);
        grid->setCellType(Level, -1, CellType::comboBox({"2:小学", "10:中学", "11:高校"}));
        grid->setCellType(Colour, -1, CellType::comboEdit({"1:赤", "10:白", "20:青"}));
        grid->setCellType(Klass, -1, CellType::comboBox(twelveClasses()));
        fill(*grid, {{"一郎", "2:小学", "1:赤", "2:B"}, {"二郎", "11:高校", "20:青", "12:L"}});
        QObject::connect(grid, &SpreadGrid::Change, [this](int, int row, CellAnswer*) {
            grid->setText(0, row, QStringLiteral("*"));
        });
        window.resize(700, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }

    QComboBox* openList() const { return qobject_cast<QComboBox*>(grid->view()->activeEditor()); }

    QWidget window;
    SpreadGrid* grid = nullptr;
    RealMsgBoxes boxes;
};

// The keys typed: the characters, "|" for a pause longer than the keyboard's search
// interval between the keys on either side of it.
void typeWithPauses(SpreadGrid& grid, const QString& keys) {
    bool pause = false;
    for (const QChar ch : keys) {
        if (ch == u'|') {
            pause = true;
            continue;
        }
        if (pause) QTest::qWait(QApplication::keyboardInputInterval() + 200);
        pause = false;
        typeKeys(grid, QString(ch));
    }
}

struct Ending {
    const char* name;
    std::function<void(SpreadGrid&)> end;
};

const Ending kEndings[] = {
    {"Enter", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Return); }},
    {"Tab", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Tab); }},
    {"↓", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_Down); }},
    {"a click on another cell", [](SpreadGrid& g) { clickCell(g, Name, 3); }},
    {"F5", [](SpreadGrid& g) { QTest::keyClick(keyTarget(g), Qt::Key_F5); }},
};

struct TypedCode {
    int col;
    const char* keys;   // as typeWithPauses takes them
    const char* taken;  // "": refused, the cell keeps its item
};

const TypedCode kCodes[] = {
    {Level, "1", ""},           // no item 1: not 10:中学
    {Level, "10", "10:中学"},
    {Level, "11", "11:高校"},
    {Level, "1|10", "10:中学"},  // a pause: a new code
    {Level, "3", ""},
    {Level, "x", ""},
    {Klass, "1", "1:A"},        // not 10:J
    {Klass, "10", "10:J"},
    {Klass, "12", "12:L"},
    {Klass, "13", ""},
    {Klass, "1|1", "1:A"},
    {Colour, "2", "2"},         // the text as typed: not 20:青
    {Colour, "1", "1"},
    {Colour, "20", "20"},
};

TEST_F(SpreadGridListCode, ACodeTypedIsTheCodeTypedWhicheverWayTheEditEnds) {
    for (const TypedCode& code : kCodes) {
        for (const Ending& ending : kEndings) {
            SCOPED_TRACE(QStringLiteral("column %1, \"%2\", %3")
                             .arg(code.col)
                             .arg(QString::fromUtf8(code.keys), QString::fromUtf8(ending.name))
                             .toStdString());
            grid->setText(code.col, 1, grid->cellType(code.col, 1).items.at(code.col == Klass ? 1 : 0));
            grid->setText(0, 1, QString());
            boxes.clear();
            const std::vector<QStringList> before = allCells(*grid);
            QSignalSpy changes(grid, &SpreadGrid::Change);

            clickCell(*grid, code.col, 1);
            typeWithPauses(*grid, QString::fromUtf8(code.keys));
            ASSERT_NE(openList(), nullptr);
            ending.end(*grid);
            const bool refused = QByteArray(code.taken).isEmpty();
            if (refused) boxes.waitForAnswers(1);
            QApplication::processEvents();

            if (refused) {
                EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("入力範囲外です。")});
                EXPECT_EQ(allCells(*grid), before);
                EXPECT_EQ(changes.count(), 0);
                EXPECT_EQ(grid->activeCol(), code.col);
                EXPECT_EQ(grid->activeRow(), 1);
                // The cell's list is open again on its own item, for the code to be typed again.
                QComboBox* list = openList();
                ASSERT_NE(list, nullptr);
                EXPECT_TRUE(list->hasFocus());
                EXPECT_EQ(list->currentText(), before[0][size_t(code.col)]);
                typeKeys(*grid, QStringLiteral("11"));
                pressKey(*grid, Qt::Key_Return);
                EXPECT_EQ(grid->text(code.col, 1), grid->cellType(code.col, 1).items.at(code.col == Klass ? 10 : 2));
                EXPECT_EQ(boxes.texts().size(), 1);
            } else {
                EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
                EXPECT_EQ(grid->text(code.col, 1), QString::fromUtf8(code.taken));
                EXPECT_EQ(changes.count(), 1);
            }
            if (grid->isEditing()) pressKey(*grid, Qt::Key_Escape);
        }
    }
}

// The list opened (Alt+↓) and a code typed into it: the list shuts on the item of that
// code, or refuses a code no item has as the shut list does.
TEST_F(SpreadGridListCode, ACodeTypedIntoTheOpenedListIsTheCodeTyped) {
    const struct {
        int col;
        const char* keys;
        const char* taken;  // "": refused
    } cases[] = {
        {Level, "1", ""}, {Level, "10", "10:中学"}, {Klass, "1", "1:A"}, {Klass, "10", "10:J"}, {Colour, "2", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("column %1, \"%2\"").arg(c.col).arg(QString::fromUtf8(c.keys)).toStdString());
        const QString held = grid->text(c.col, 2);
        boxes.clear();
        clickCell(*grid, c.col, 2);
        pressKey(*grid, Qt::Key_F2);
        QComboBox* list = openList();
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyClicks(list->view(), QString::fromUtf8(c.keys).left(1));
        QApplication::processEvents();
        EXPECT_FALSE(list->view()->isVisible());
        // The list cell has the keys again once its list is shut (offscreen, the window
        // below a list has its activation back late: the keys go to the cell itself).
        QTest::keyClicks(list, QString::fromUtf8(c.keys).mid(1));
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
        if (QByteArray(c.taken).isEmpty()) {
            boxes.waitForAnswers(1);
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("入力範囲外です。")});
            EXPECT_EQ(grid->text(c.col, 2), held);
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty());
            EXPECT_EQ(grid->text(c.col, 2), QString::fromUtf8(c.taken));
        }
        if (QComboBox* open = openList()) QTest::keyClick(open, Qt::Key_Escape);
        EXPECT_FALSE(grid->isEditing());
        grid->setText(c.col, 2, held);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
}

// A code no item has shows as typed while it is typed, and the list shows the item once
// the code names one.
TEST_F(SpreadGridListCode, TheListShowsTheCodeAsItIsTyped) {
    clickCell(*grid, Klass, 1);
    typeKeys(*grid, QStringLiteral("1"));
    QComboBox* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), QStringLiteral("1:A"));
    typeKeys(*grid, QStringLiteral("3"));
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->placeholderText(), QStringLiteral("13"));
    pressKey(*grid, Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->text(Klass, 1), QStringLiteral("2:B"));
}

}  // namespace
