// Every name whose reading the input method fills (its kana cell or box), on every screen
// that has one, typed at as the operator types on the meet of realistic data:
// - typed over whole with letters (the reading emptied: letters are no reading; an
//   affiliation's box of 選手個人登録 keeps its last conversion's), and again through the
//   input method (its reading alone), and the edit cancelled (Esc, on a cell as in a box;
//   Ctrl+Z in a box): the name and its reading show what they showed before;
// - letters typed into the name without the input method: the reading stays as it was,
//   and a save stores the name with the letters and the reading it had before the
//   cancelled edits (another cell of the row changed too, where the row has one);
// - a conversion of the input method typed into the name: its reading is added to the
//   name's (an affiliation's box of 選手個人登録 takes the last conversion's alone) and
//   the save stores it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "EveryScreenCases.h"
#include "common/ImeReadingCapture.h"
#include "platform/db/DbLayer.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/SpreadGrid.h"
#include "shell/frmMain.h"
#include "support/InputMethodTyping.h"
#include "support/TypeText.h"

namespace {

// A name and its reading on a screen: cells of a grid's row, or two boxes.
struct NameReading {
    QString control;  // the name's grid, or its box
    int nameCol = 0;  // a grid's columns
    int kanaCol = 0;
    QString kanaBox;        // a box's reading box
    bool lastOnly = false;  // the reading box takes the last conversion's reading alone
    // Where a save stores them: the table and its columns.
    QString table;
    QString nameColumn;
    QString kanaColumn;
    // Another cell of the row changed before the save, with the text typed (none: 0).
    int otherCol = 0;
    QString otherText;
};

NameReading nameCells(int nameCol, int kanaCol, const char* table, const char* nameColumn, const char* kanaColumn) {
    return {"vasData", nameCol, kanaCol, {}, false, table, nameColumn, kanaColumn};
}

NameReading nameBoxes(const char* name, const char* kana, bool lastOnly, const char* nameColumn, const char* kanaColumn) {
    return {name, 0, 0, kana, lastOnly, "選手マスター", nameColumn, kanaColumn};
}

NameReading withOtherCell(NameReading n, int col, const char* text) {
    n.otherCol = col;
    n.otherText = QString::fromUtf8(text);
    return n;
}

// Every name with a reading, by screen (the class grid is 大会条件's, saved by it).
const std::map<QString, std::vector<NameReading>>& namesWithReadings() {
    static const std::map<QString, std::vector<NameReading>> all = {
        {"frmMasSensyu",
         {withOtherCell(nameCells(2, 3, "選手マスター", "氏名", "カナ"), 16, "2"),
          nameCells(7, 8, "選手マスター", "所属名称１", "所属名称１カナ"),
          nameCells(10, 11, "選手マスター", "所属名称２", "所属名称２カナ"),
          nameCells(13, 14, "選手マスター", "所属名称３", "所属名称３カナ")}},
        {"frmMasSensyuKo",
         {nameBoxes("ImText1", "Text5", false, "氏名", "カナ"), nameBoxes("ImText2", "Text21", true, "所属名称１", "所属名称１カナ"),
          nameBoxes("ImText3", "Text2", true, "所属名称２", "所属名称２カナ"),
          nameBoxes("ImText4", "Text1", true, "所属名称３", "所属名称３カナ")}},
        {"frmSetClass", {nameCells(2, 3, "クラス", "クラス名称", "カナ")}},
        {"frmMasTeam", {withOtherCell(nameCells(3, 4, "チームマスター", "チーム名", "ヨミガナ"), 12, "13999")}},
        {"frmMasShozoku", {nameCells(2, 3, "所属", "所属名", "ヨミガナ")}},
        {"frmMasDantai", {nameCells(2, 3, "団体", "団体名", "カナ")}},
    };
    return all;
}

// The first row of a grid is the one typed at.
constexpr int kRow = 1;

struct Shown {
    QString name;
    QString reading;
};

// Typed key by key into whatever has the focus (a grid's cell editor opens on the first).
void typeAtFocus(const QString& text) {
    for (const QChar ch : text) typeText(QApplication::focusWidget(), QString(ch));
}

class EveryNameReadingTest : public EveryScreenTest {
protected:
    SpreadGrid* grid(const NameReading& n) const { return form->findChild<SpreadGrid*>(n.control); }
    QLineEdit* box(const QString& name) const { return form->findChild<QLineEdit*>(name); }

    Shown shown(const NameReading& n) const {
        if (n.nameCol) return {grid(n)->text(n.nameCol, kRow), grid(n)->text(n.kanaCol, kRow)};
        return {box(n.control)->text(), box(n.kanaBox)->text()};
    }

    // The name typed over whole through `typing`, which gives it the reading `reading` (the
    // name's reading starts anew), and the edit cancelled: by Esc, in a cell as in a box, or
    // in a box by Ctrl+Z.
    void typedOverAndCancelled(const NameReading& n, const std::function<void()>& typing, const QString& reading,
                               bool byUndo) {
        const Shown before = shown(n);
        if (n.nameCol) {
            gridtest::clickCell(*grid(n), n.nameCol, kRow);
            typing();
            ASSERT_TRUE(grid(n)->isEditing());
            EXPECT_EQ(shown(n).reading, reading);
            gridtest::pressKey(*grid(n), Qt::Key_Escape);
            ASSERT_FALSE(grid(n)->isEditing());
        } else {
            QLineEdit* name = box(n.control);
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_Home);
            QTest::keyClick(name, Qt::Key_End, Qt::ShiftModifier);
            typing();
            ASSERT_NE(name->text(), before.name);
            EXPECT_EQ(shown(n).reading, reading);
            if (byUndo) {
                for (int undo = 0; undo < 4 && name->text() != before.name; ++undo)
                    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
            } else {
                QTest::keyClick(name, Qt::Key_Escape);
                EXPECT_EQ(QApplication::focusWidget(), name);
            }
        }
        EXPECT_EQ(shown(n).name, before.name);
        EXPECT_EQ(shown(n).reading, before.reading);
    }

    // The last character of the name replaced through `typing` (the name's edit left
    // open in a box, committed with Enter in a cell, which is opened keeping its text).
    void lastCharacterReplaced(const NameReading& n, const std::function<void()>& typing) {
        if (n.nameCol) {
            gridtest::doubleClickCell(*grid(n), n.nameCol, kRow);
            ASSERT_TRUE(grid(n)->isEditing());
        } else {
            QTest::mouseClick(box(n.control), Qt::LeftButton);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        typing();
        if (n.nameCol) gridtest::pressKey(*grid(n), Qt::Key_Return);
    }

    void typeOtherCell(const NameReading& n) {
        if (n.otherCol) gridtest::typeIntoCell(*grid(n), n.otherCol, kRow, n.otherText);
    }

    // The screen's save (the class grid's is 大会条件's), going on to nothing else.
    void save() {
        if (form->objectName() == QStringLiteral("frmSetClass")) {
            QWidget* conditions = main->findForm(QStringLiteral("frmSetTaikai"));
            ASSERT_NE(conditions, nullptr);
            for (QPushButton* b : conditions->findChildren<QPushButton*>())
                if (b->text().startsWith(QStringLiteral("保存"))) QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
        } else {
            ASSERT_TRUE(saveScreen(form));
        }
        // 選手個人登録 goes on to the next swimmer: back to the first, the one typed at.
        if (auto* first = form->findChild<QPushButton*>(QStringLiteral("SSCommandA"))) {
            QTest::mouseClick(first, Qt::LeftButton);
            QApplication::processEvents();
        }
    }

    // The reading stored beside the name stored as `name`.
    QString storedReading(const NameReading& n, const QString& name) const {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE RTRIM(%3) = ?")
                                                 .arg(n.kanaColumn, n.table, n.nameColumn),
                                             {name.trimmed()}, dbOpenSnapshot);
        return rs.Eof() ? QStringLiteral("(no row named %1)").arg(name) : rs.value(n.kanaColumn).toString().trimmed();
    }

    QWidget* form = nullptr;
};

TEST_P(EveryNameReadingTest, ACancelledEditTakesBackTheReadingAndOnlyTheInputMethodReads) {
    const ScreenCase& c = GetParam();
    form = open(c);
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    const QList<ImeReadingCapture*> captures = form->findChildren<ImeReadingCapture*>();
    if (captures.isEmpty()) GTEST_SKIP() << "no name with a reading";
    const auto listed = namesWithReadings().find(c.form);
    ASSERT_NE(listed, namesWithReadings().end()) << "names whose readings the input method fills, not tried here";
    const std::vector<NameReading>& names = listed->second;
    for (const ImeReadingCapture* capture : captures) {
        const QString control = capture->parent()->objectName();
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const NameReading& n) { return n.control == control; }))
            << control.toStdString() << " fills a reading and is not tried here";
    }
    for (const NameReading& n : names) ASSERT_TRUE(n.nameCol ? grid(n) != nullptr : box(n.control) && box(n.kanaBox));

    // Typed over and cancelled: with letters (no reading), then through the input method.
    std::vector<Shown> before;
    for (const NameReading& n : names) {
        SCOPED_TRACE(n.nameColumn.toStdString());
        before.push_back(shown(n));
        for (const bool byUndo : {false, true}) {
            if (byUndo && n.nameCol) continue;  // a cell's edit is cancelled by Esc alone
            SCOPED_TRACE(byUndo ? "Ctrl+Z" : "Esc");
            // An affiliation's reading box keeps the last conversion's reading.
            typedOverAndCancelled(n, [] { typeAtFocus(QStringLiteral("ZZ")); },
                                  n.lastOnly ? before.back().reading : QString(), byUndo);
            typedOverAndCancelled(n, [] { ime::compose(nullptr, QStringLiteral("ず"), QStringLiteral("図")); },
                                  QStringLiteral("ｽﾞ"), byUndo);
        }
    }

    // Letters typed into each name: the reading as before the cancelled edits, stored so.
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].nameColumn.toStdString());
        lastCharacterReplaced(names[i], [] { typeAtFocus(QStringLiteral("Q")); });
        EXPECT_EQ(shown(names[i]).reading, before[i].reading);
        typeOtherCell(names[i]);
    }
    save();
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].nameColumn.toStdString());
        const QString name = before[i].name.chopped(before[i].name.isEmpty() ? 0 : 1) + u'Q';
        EXPECT_EQ(storedReading(names[i], name), before[i].reading.trimmed());
    }

    // A conversion typed into each name: its reading is taken, and stored.
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].nameColumn.toStdString());
        before[i] = shown(names[i]);
        lastCharacterReplaced(names[i], [] { ime::compose(nullptr, QStringLiteral("き"), QStringLiteral("ｷ")); });
    }
    save();
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].nameColumn.toStdString());
        const QString reading = (names[i].lastOnly ? QString() : before[i].reading.trimmed()) + u'ｷ';
        EXPECT_EQ(storedReading(names[i], before[i].name.chopped(1) + u'ｷ'), reading);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryNameReadingTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });

}  // namespace
