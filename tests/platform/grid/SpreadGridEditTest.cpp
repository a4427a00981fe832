// Editing a SpreadGrid with real keys and mouse clicks: what reaches the
// cells, which notices fire, and what code changes do not raise.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "GridTestSupport.h"
#include "platform/desktop/MsgBox.h"
#include "support/DropText.h"
#include "support/FullRoomCase.h"
#include "support/ScriptedMsgBox.h"

using namespace gridtest;

namespace {

class SpreadGridEdit : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setMaxCols(4);
        grid.setMaxRows(5);
        showGrid(grid);
    }
    // A cell that refuses a key or a paste says so: the box is answered here.
    ScriptedMsgBox said;
    SpreadGrid grid;
};

TEST_F(SpreadGridEdit, TypingWritesTheCellAndRaisesChangeAndEditMode) {
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    QSignalSpy modes(&grid, &SpreadGrid::EditMode);
    typeIntoCell(grid, 2, 3, "abc");

    EXPECT_EQ(grid.text(2, 3), "abc");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0].mid(0, 2), (QVariantList{2, 3}));
    ASSERT_EQ(modes.count(), 2);
    EXPECT_EQ(modes[0].mid(0, 4), (QVariantList{2, 3, 1, false}));
    EXPECT_EQ(modes[1].mid(0, 4), (QVariantList{2, 3, 0, true}));
    EXPECT_FALSE(grid.isEditing());
}

TEST_F(SpreadGridEdit, TypingReplacesTheOldText) {
    grid.setText(1, 1, "old");
    typeIntoCell(grid, 1, 1, "new");
    EXPECT_EQ(grid.text(1, 1), "new");
}

TEST_F(SpreadGridEdit, EscapeDropsTheEditWithoutChange) {
    grid.setText(1, 1, "keep");
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    QSignalSpy modes(&grid, &SpreadGrid::EditMode);
    clickCell(grid, 1, 1);
    typeKeys(grid, "xyz");
    pressKey(grid, Qt::Key_Escape);
    EXPECT_EQ(grid.text(1, 1), "keep");
    EXPECT_EQ(changes.count(), 0);
    ASSERT_EQ(modes.count(), 2);
    EXPECT_EQ(modes[1][3].toBool(), false);
}

TEST_F(SpreadGridEdit, ChangesMadeByCodeRaiseNoChange) {
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    grid.setText(1, 1, "a");
    grid.setValue(2, 2, 5);
    grid.clearRange(-1, -1, -1, -1);
    grid.setMaxRows(8);
    grid.insertRows(2, 1);
    grid.pasteText(1, 1, "x\ty\r\n", false);
    EXPECT_EQ(grid.text(2, 1), "y");
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SpreadGridEdit, EditCellsLimitTheirLengthInCp932Bytes) {
    grid.setCellType(1, -1, CellType::edit(4));
    struct Case {
        QString typed, kept;
    } cases[] = {
        {"abcdef", "abcd"},
        {QString::fromUtf8("あいう"), QString::fromUtf8("あい")},
        {QString::fromUtf8("aあいう"), QString::fromUtf8("aあ")},
        {QString::fromUtf8("ｱｲｳｴｵ"), QString::fromUtf8("ｱｲｳｴ")},  // half-width kana: one byte
    };
    int row = 1;
    for (const Case& c : cases) {
        typeIntoCell(grid, 1, row, c.typed);
        EXPECT_EQ(grid.text(1, row), c.kept) << c.typed.toStdString();
        ++row;
    }
}

TEST_F(SpreadGridEdit, EditCellsCanLimitTheirCharactersToo) {
    grid.setCellType(1, -1, CellType::edit(8, 3));
    typeIntoCell(grid, 1, 1, "abcdef");
    typeIntoCell(grid, 1, 2, QString::fromUtf8("あいうえ"));
    grid.pasteText(1, 3, "wxyz\r\n", false);
    EXPECT_EQ(grid.text(1, 1), "abc");
    EXPECT_EQ(grid.text(1, 2), QString::fromUtf8("あいう"));
    EXPECT_EQ(grid.text(1, 3), "wxy");
}

// A full text cell takes nothing more: a key typed into its editor, a paste into the
// editor and a paste onto the cell that would take it past its room are not taken, what
// it held stays with the cursor where it was, and each refusal is said once.
TEST_F(SpreadGridEdit, AFullTextCellTakesNothingMoreAndSaysSo) {
    const QString outOfRoom = QStringLiteral("入力範囲外です。");
    grid.setCellType(1, -1, CellType::edit(6));
    grid.setText(1, 0, QStringLiteral("氏名"));
    const auto editor = [this] { return qobject_cast<QLineEdit*>(grid.view()->activeEditor()); };
    const auto openOn = [&](const QString& held, int cursor) {
        grid.setText(1, 1, held);
        clickCell(grid, 1, 1);
        grid.setEditMode(true);
        ASSERT_NE(editor(), nullptr);
        editor()->deselect();
        editor()->setCursorPosition(cursor);
        said.clear();
    };
    const FullRoomCase cases[] = {
        {"a key into the middle of a full cell", QStringLiteral("みなと水"), 2, QStringLiteral("x"), false},
        {"a full-width key at the end of a full cell", QStringLiteral("abcdef"), 6, QStringLiteral("部"), false},
        {"a paste longer than the room", QStringLiteral("ab"), 1, QStringLiteral("水泳クラブ"), true},
        {"a paste of 5,000 characters", QString(), 0, QString(5000, u'a'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openOn(c.held, c.cursor);
        if (c.paste) {
            QApplication::clipboard()->setText(c.entered);
            QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        } else {
            typeKeys(grid, c.entered);
        }
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), c.held);
        EXPECT_EQ(editor()->cursorPosition(), c.cursor);
        EXPECT_EQ(said.prompts(), QStringList{outOfRoom});
        EXPECT_EQ(said.last().title, QStringLiteral("文字入力チェック"));
        pressKey(grid, Qt::Key_Escape);
    }

    // A name of 40 characters typed: the cell takes what fits, and says so for each key
    // it refuses.
    clickCell(grid, 1, 2);
    said.clear();
    typeKeys(grid, QStringLiteral("abcdefghij"));
    EXPECT_EQ(said.prompts(), QStringList(4, outOfRoom));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("abcdef"));

    // Pasted onto the cell, with no editor open: refused and named, the cell as it was.
    grid.setText(1, 3, QStringLiteral("ab"));
    clickCell(grid, 1, 3);
    said.clear();
    QApplication::clipboard()->setText(QStringLiteral("水泳クラブ"));
    QTest::keyClick(grid.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("ab"));
    EXPECT_EQ(said.prompts(), QStringList{outOfRoom + QStringLiteral("\r\n氏名「水泳クラブ」")});
    // A text the cell holds, longer than the room, pasted back over itself changes nothing.
    grid.setText(1, 3, QStringLiteral("東京水泳クラブ"));
    said.clear();
    QApplication::clipboard()->setText(QStringLiteral("東京水泳クラブ"));
    QTest::keyClick(grid.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("東京水泳クラブ"));
    EXPECT_TRUE(said.prompts().isEmpty());
    // Another text as long is taken whole, as typed.
    QApplication::clipboard()->setText(QStringLiteral("東京水泳クラフ"));
    QTest::keyClick(grid.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("東京水泳クラフ"));
    EXPECT_TRUE(said.prompts().isEmpty());
}

// A text dragged from a remark onto a cell's editor is copied, never moved: the remark
// keeps it, whatever the cell makes of it. One the cell has no room for is refused at the
// drop: the drag ends with nothing moved, the cell keeps what it held with the cursor where
// it was, and the refusal is said once, after the drag.
TEST_F(SpreadGridEdit, ATextDraggedOntoACellIsCopiedAndOneWithoutRoomIsRefusedAtTheDrop) {
    grid.setCellType(1, -1, CellType::edit(6));
    grid.setCellType(2, -1, CellType::integer(0, 999));
    QPlainTextEdit remark;
    remark.setPlainText(QStringLiteral("東京"));
    const auto editor = [this] { return qobject_cast<QLineEdit*>(grid.view()->activeEditor()); };
    const auto dragRemarkOnto = [&](int col, const QString& held, int cursor) {
        grid.setText(col, 1, held);
        clickCell(grid, col, 1);
        grid.setEditMode(true);
        EXPECT_NE(editor(), nullptr);
        if (!editor()) return Qt::IgnoreAction;
        editor()->deselect();
        editor()->setCursorPosition(cursor);
        remark.selectAll();
        said.clear();
        return dragSelection(&remark, editor(), editor()->rect().center());
    };
    const struct {
        const char* what;
        int col;
        QString held;
        int cursor;
        bool taken;
    } cases[] = {
        {"onto a full text cell", 1, QStringLiteral("みなと"), 1, false},
        {"onto a text cell with room for it", 1, QStringLiteral("ab"), 1, true},
        {"onto a number cell", 2, QStringLiteral("12"), 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        remark.setPlainText(QStringLiteral("東京"));
        const Qt::DropAction ended = dragRemarkOnto(c.col, c.held, c.cursor);
        EXPECT_TRUE(said.prompts().isEmpty()) << "said while the drag was under way";
        QApplication::processEvents();
        EXPECT_EQ(remark.toPlainText(), QStringLiteral("東京"));
        ASSERT_NE(editor(), nullptr);
        if (c.taken) {
            EXPECT_EQ(ended, Qt::CopyAction);
            EXPECT_TRUE(editor()->text().contains(QStringLiteral("東京")));
            EXPECT_TRUE(said.prompts().isEmpty());
        } else {
            EXPECT_EQ(ended, Qt::IgnoreAction);
            EXPECT_EQ(editor()->text(), c.held);
            EXPECT_EQ(editor()->cursorPosition(), c.cursor);
            EXPECT_EQ(said.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
        }
        pressKey(grid, Qt::Key_Escape);
    }
}

TEST_F(SpreadGridEdit, DateCellsWithARangeRefuseDatesOutsideIt) {
    grid.setCellType(1, -1, CellType::date(QDate(1850, 1, 1), QDate(2100, 12, 31)));
    const char* const typed[] = {"1849/12/31", "1850/01/01", "2100/12/31", "2101/01/01"};
    const char* const kept[] = {"", "1850/01/01", "2100/12/31", ""};
    for (int i = 0; i < 4; ++i) {
        typeIntoCell(grid, 1, i + 1, typed[i]);
        EXPECT_EQ(grid.text(1, i + 1), kept[i]) << typed[i];
    }
}

TEST_F(SpreadGridEdit, TheRowHeaderCanBeTheActiveCell) {
    grid.setText(1, 2, "keep");
    clickCell(grid, 1, 2);
    grid.setActiveCell(0, 2);
    EXPECT_EQ(grid.activeCol(), 0);
    EXPECT_EQ(grid.activeRow(), 2);
    typeKeys(grid, "x");  // no cell takes the keys
    EXPECT_EQ(grid.text(1, 2), "keep");
    EXPECT_FALSE(grid.isEditing());
    clickCell(grid, 3, 4);
    EXPECT_EQ(grid.activeCol(), 3);
    EXPECT_EQ(grid.activeRow(), 4);
}

TEST_F(SpreadGridEdit, NumberCellsKeepOnlyNumbersWithinTheirLimits) {
    grid.setCellType(1, -1, CellType::integer(0, 999));
    grid.setCellType(2, -1, CellType::floating(0, 10, 1));
    grid.setText(1, 2, "5");
    ScriptedMsgBox boxes;
    typeIntoCell(grid, 1, 1, " 42");
    typeIntoCell(grid, 1, 2, "1000");  // out of range: refused, the old value stays
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    pressKey(grid, Qt::Key_Escape);
    typeIntoCell(grid, 2, 1, "3.14");
    EXPECT_EQ(grid.text(1, 1), "42");
    EXPECT_EQ(grid.text(1, 2), "5");
    EXPECT_EQ(grid.text(2, 1), "3.1");
    EXPECT_EQ(grid.value(1, 1), QVariant(qint64(42)));
    EXPECT_FALSE(grid.value(1, 3).isValid());  // empty number
    EXPECT_EQ(grid.model()->alignment(1, 1), Qt::AlignRight | Qt::AlignVCenter);
    grid.setAlignment(1, -1, Qt::AlignCenter);
    EXPECT_EQ(grid.model()->alignment(1, 1), Qt::AlignCenter);
}

// A stand-in for a typed-form reader: "today" is a date, "noon" a time; anything
// else in the cell's own form passes, the rest is refused.
QString standInDate(const QString& typed) {
    if (typed.trimmed() == u"today") return QStringLiteral("2026/07/04");
    return typed.trimmed().size() == 10 ? typed.trimmed() : QString();
}
QString standInTime(const QString& typed) {
    return typed.trimmed() == u"noon" ? QStringLiteral("12:00") : QString();
}

TEST_F(SpreadGridEdit, DateAndTimeCellsTakeTheirOwnFormOrWhatTheirReaderReads) {
    grid.setCellType(1, -1, CellType::date());
    grid.setCellType(2, -1, CellType::time());
    typeIntoCell(grid, 1, 1, "2026/07/04");
    typeIntoCell(grid, 1, 2, "2026/13/01");
    typeIntoCell(grid, 2, 1, "09:05");
    EXPECT_EQ(grid.text(1, 1), "2026/07/04");
    EXPECT_EQ(grid.text(1, 2), "");
    EXPECT_EQ(grid.text(2, 1), "09:05");

    CellType date = CellType::date(QDate(2000, 1, 1), QDate(2030, 12, 31));
    date.reader = standInDate;
    CellType time = CellType::time();
    time.reader = standInTime;
    grid.setCellType(3, -1, date);
    grid.setCellType(4, -1, time);
    typeIntoCell(grid, 3, 1, "today");
    typeIntoCell(grid, 3, 2, "2099/01/01");  // read, but outside the range
    typeIntoCell(grid, 4, 1, "noon");
    EXPECT_EQ(grid.text(3, 1), "2026/07/04");
    EXPECT_EQ(grid.text(3, 2), "");
    EXPECT_EQ(grid.text(4, 1), "12:00");
}

// A refused typed text is named when the cell's type says how; the cell keeps its
// text, and a function key's commit is refused as after a Change message.
TEST_F(SpreadGridEdit, ARefusedTextIsNamedByItsCellType) {
    ScriptedMsgBox boxes;
    CellType time = CellType::time();
    time.reader = standInTime;
    time.refusal = QStringLiteral("時刻の形が違います。");
    grid.setCellType(2, -1, time);
    grid.setCellType(3, -1, CellType::integer(0, 9));
    grid.setText(2, 1, "08:00");
    QSignalSpy messages(&grid, &SpreadGrid::ChangeMessage);
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    typeIntoCell(grid, 2, 1, "later");
    EXPECT_EQ(grid.text(2, 1), "08:00");
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("時刻の形が違います。")});
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(grid.lastEditRaisedMessage());
    // The cell's editor is open again on the refused text; Esc drops it.
    EXPECT_EQ(grid.editText(), QStringLiteral("later"));
    pressKey(grid, Qt::Key_Escape);

    // Typed and then a function key: the key does not act.
    boxes.clear();
    clickCell(grid, 2, 2);
    grid.setEditMode(true);
    typeKeys(grid, "later");
    EXPECT_FALSE(grid.commitEdit());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("時刻の形が違います。")});

    // A number type without a refusal text refuses a number out of range, or no number,
    // as the grids' number checks do.
    QApplication::processEvents();  // the refused cell open again
    pressKey(grid, Qt::Key_Escape);
    grid.setText(3, 0, QStringLiteral("本数"));
    grid.setText(3, 1, QStringLiteral("4"));
    struct Case {
        const char* typed;
        const char* message;
        const char* title;
        int style;
    };
    const Case cases[] = {
        {"ab", "本数は数値を入力してください。", "[Warning]", vbOKOnly},
        {"99", "入力範囲外です。", "数値入力チェック", vbInformation},
        {"nan", "入力範囲外です。", "数値入力チェック", vbInformation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        typeIntoCell(grid, 3, 1, c.typed);
        EXPECT_EQ(grid.text(3, 1), "4");
        ASSERT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(boxes.last().style, c.style);
        EXPECT_EQ(grid.editText(), QString::fromUtf8(c.typed));  // open again, to be corrected
        EXPECT_FALSE(grid.commitEdit());
        QApplication::processEvents();
        pressKey(grid, Qt::Key_Escape);
    }
    EXPECT_EQ(changes.count(), 0);
}

// A text committed as the cell holds it changes nothing, whatever the cell lets one type:
// a stored name longer than its cell's limit opens whole, Enter (or a function key's
// commit) closes it untouched, and no change is raised. A text typed is cut as before.
TEST_F(SpreadGridEdit, ACellCommittedAsItHoldsItChangesNothing) {
    const QString longName = QString::fromUtf8("江東区水泳連盟");  // 14 bytes
    struct Case {
        const char* what;
        CellType type;
        QString held;
    };
    const Case cases[] = {
        {"bytes", CellType::edit(6), longName},
        {"characters", CellType::edit(20, 3), longName},
        {"half-width", CellType::edit(12), QString::fromUtf8("ｺｳﾄｳｸｽｲｴｲﾚﾝﾒｲ")},
        {"a number in another form", CellType::floating(0, 99.9, 1), QStringLiteral("65")},
    };
    struct Opening {
        const char* how;
        std::function<void(SpreadGrid&)> open;
    };
    const Opening openings[] = {
        {"double click", [](SpreadGrid& g) { doubleClickCell(g, 1, 1); }},
        {"F2", [](SpreadGrid& g) {
             clickCell(g, 1, 1);
             pressKey(g, Qt::Key_F2);
         }},
    };
    struct Ending {
        const char* how;
        std::function<void(SpreadGrid&)> end;
    };
    const Ending endings[] = {
        {"Enter", [](SpreadGrid& g) { pressKey(g, Qt::Key_Return); }},
        {"a function key's commit", [](SpreadGrid& g) { EXPECT_TRUE(g.commitEdit()); }},
    };
    ScriptedMsgBox boxes;
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    QSignalSpy modes(&grid, &SpreadGrid::EditMode);
    for (const Case& c : cases)
        for (const Opening& o : openings)
            for (const Ending& e : endings) {
                SCOPED_TRACE(std::string(c.what) + ", " + o.how + ", " + e.how);
                grid.setCellType(1, -1, c.type);
                grid.setText(1, 1, c.held);
                clickCell(grid, 2, 2);
                modes.clear();
                o.open(grid);
                ASSERT_TRUE(grid.isEditing());
                EXPECT_EQ(grid.editText(), c.held);
                e.end(grid);
                EXPECT_FALSE(grid.isEditing());
                EXPECT_EQ(grid.text(1, 1), c.held);
                ASSERT_EQ(modes.count(), 2);
                EXPECT_FALSE(modes[1][3].toBool());  // no change made
            }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(boxes.shown().empty());

    // Edited, the stored name is taken as typed, never cut unseen; it never grows past what
    // it held.
    struct Edit {
        const char* what;
        CellType type;
        QString held;
        QString typed;  // after End: one character taken away, then these
        QString kept;
    };
    const Edit edits[] = {
        {"bytes", CellType::edit(6), longName, QString::fromUtf8("会"), QString::fromUtf8("江東区水泳連会")},
        {"characters", CellType::edit(20, 3), longName, QString(), QString::fromUtf8("江東区水泳連")},
        {"half-width", CellType::edit(12), QString::fromUtf8("ｺｳﾄｳｸｽｲｴｲﾚﾝﾒｲ"), QString::fromUtf8("ﾝ"),
         QString::fromUtf8("ｺｳﾄｳｸｽｲｴｲﾚﾝﾒﾝ")},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        grid.setCellType(1, -1, e.type);
        grid.setText(1, 1, e.held);
        changes.clear();
        clickCell(grid, 2, 2);
        clickCell(grid, 1, 1);
        pressKey(grid, Qt::Key_F2);
        pressKey(grid, Qt::Key_End);
        typeKeys(grid, "x");
        EXPECT_EQ(grid.editText(), e.held);
        pressKey(grid, Qt::Key_Backspace);
        typeKeys(grid, e.typed);
        pressKey(grid, Qt::Key_Return);
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(grid.text(1, 1), e.kept);
        EXPECT_EQ(changes.count(), 1);
    }
    // The "x" typed into each full cell was refused aloud.
    EXPECT_EQ(boxes.prompts(), QStringList(3, QStringLiteral("入力範囲外です。")));
}

// A key typed on a cell that holds a text replaces the text, as in a spreadsheet,
// whatever the kind of cell: nothing is added to what the cell held.
TEST_F(SpreadGridEdit, AKeyTypedOnAFilledCellReplacesItsText) {
    CellType date = CellType::date();
    date.reader = standInDate;
    CellType time = CellType::time();
    time.reader = standInTime;
    struct Case {
        const char* kind;
        CellType type;
        const char* held;
        const char* typed;
        const char* taken;
    };
    const Case cases[] = {
        {"text", CellType::edit(20), "大阪ＳＣ", "x", "x"},
        {"whole number", CellType::integer(1, 99999999), "204", "9", "9"},
        {"whole number, several keys", CellType::integer(1, 99999999), "104", "999", "999"},
        {"decimal number", CellType::floating(0, 1000, 1), "1.5", "7", "7.0"},
        {"date", date, "2001/02/03", "today", "2026/07/04"},
        {"time of day", time, "09:00", "noon", "12:00"},
        {"list", CellType::comboBox({"1:男子", "2:女子"}), "1:男子", "2", "2:女子"},
        // The list takes the key as typed, never completed to an item it begins.
        {"editable list", CellType::comboEdit({"1:大阪ＳＣ", "2:京都ＳＣ"}), "1", "2", "2"},
        {"editable list, no item", CellType::comboEdit({"1:大阪ＳＣ", "2:京都ＳＣ"}), "1", "7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        grid.setCellType(1, 1, c.type);
        grid.setText(1, 1, QString::fromUtf8(c.held));
        clickCell(grid, 2, 2);
        clickCell(grid, 1, 1);
        ASSERT_FALSE(grid.isEditing());
        typeKeys(grid, QString::fromUtf8(c.typed));
        pressKey(grid, Qt::Key_Return);
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(grid.text(1, 1), QString::fromUtf8(c.taken));
    }
}

TEST_F(SpreadGridEdit, ComboCellsTakeOnlyTheirItems) {
    grid.setCellType(3, -1, CellType::comboBox({"1:男子", "2:女子"}));
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    clickCell(grid, 3, 1);
    grid.setEditMode(true);
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    QTest::keyClicks(combo, QStringLiteral("2"));  // the item's code
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid.text(3, 1), "2:女子");
    EXPECT_EQ(grid.comboIndex(3, 1), 1);
    EXPECT_EQ(changes.count(), 1);
    // Pasting text that is no item leaves the cell alone, and says so, naming the column
    // (by its number when it has no heading) and the text.
    ScriptedMsgBox boxes;
    EXPECT_EQ(grid.pasteText(3, 1, "3:混合\r\n", true), 0);
    EXPECT_EQ(grid.text(3, 1), "2:女子");
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。\r\n3列目「3:混合」")});
    grid.setText(3, 0, QStringLiteral("性別"));
    boxes.clear();
    EXPECT_EQ(grid.pasteText(3, 1, "男子\r\n", true), 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。\r\n性別「男子」")});
}

// A list cell takes a pasted item named whole, or by its code: a screen shows a stored
// value as its code and a label of its own (「0:なし」 for the item 「0:  」), and the grid
// takes back what it shows. The cell then holds the item. A code no item has, or more
// than one has, is refused.
TEST_F(SpreadGridEdit, AListCellTakesAnItemNamedWholeOrByItsCode) {
    struct Case {
        QStringList items;
        const char* pasted;
        const char* taken;  // null: refused
    };
    const QStringList sides{"0:  ", "1:A面", "2:B面"};
    const Case cases[] = {
        {sides, "1:A面", "1:A面"},
        {sides, "0:なし", "0:  "},
        {sides, "0:", "0:  "},
        {sides, "2", "2:B面"},
        {sides, " 2 :", "2:B面"},
        {sides, "3:C面", nullptr},
        {sides, "A面", nullptr},
        {sides, ":A面", nullptr},
        {{"1:赤", "1:青"}, "1:青", "1:青"},
        {{"1:赤", "1:青"}, "1:緑", nullptr},
        {{"快晴", "晴れ"}, "晴れ", "晴れ"},
    };
    grid.setText(2, 0, QStringLiteral("競技面"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        grid.setCellType(2, 1, CellType::comboBox(c.items));
        grid.setText(2, 1, c.items.last());
        ScriptedMsgBox boxes;
        grid.pasteText(2, 1, QString::fromUtf8(c.pasted), true);
        if (c.taken) {
            EXPECT_EQ(grid.text(2, 1), QString::fromUtf8(c.taken));
            EXPECT_TRUE(boxes.prompts().isEmpty());
        } else {
            EXPECT_EQ(grid.text(2, 1), c.items.last());
            EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。\r\n競技面「") +
                                                   QString::fromUtf8(c.pasted) + QStringLiteral("」")});
        }
    }
}

TEST_F(SpreadGridEdit, CheckBoxToggledByTheUserRaisesButtonClickedAndChange) {
    grid.setCellType(4, -1, CellType::checkBox());
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    QSignalSpy buttons(&grid, &SpreadGrid::ButtonClicked);
    clickCell(grid, 4, 2);
    QTest::keyClick(grid.view(), Qt::Key_Space);
    EXPECT_EQ(grid.text(4, 2), "1");
    EXPECT_EQ(grid.value(4, 2), QVariant(true));
    ASSERT_EQ(buttons.count(), 1);
    EXPECT_EQ(buttons[0], (QVariantList{4, 2, true}));
    EXPECT_EQ(changes.count(), 1);

    // A click on the box ticks it off again.
    const QRect cell = grid.view()->visualRect(grid.model()->index(1, 3));
    QStyleOptionViewItem option;
    option.initFrom(grid.view()->viewport());
    option.rect = cell;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = grid.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid.view());
    QTest::mouseClick(cells(grid), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(grid.text(4, 2), "0");
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(SpreadGridEdit, LockedAndStaticCellsRefuseTyping) {
    grid.setText(1, 1, "locked");
    grid.setLock(1, 1, true);
    grid.setCellType(2, -1, CellType::staticText());
    grid.setText(2, 1, "static");
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    typeIntoCell(grid, 1, 1, "x");
    typeIntoCell(grid, 2, 1, "y");
    EXPECT_EQ(grid.text(1, 1), "locked");
    EXPECT_EQ(grid.text(2, 1), "static");
    EXPECT_EQ(changes.count(), 0);
    // A locked row (col -1) refuses every cell of it.
    grid.setLock(-1, 3, true);
    typeIntoCell(grid, 4, 3, "z");
    EXPECT_EQ(grid.text(4, 3), "");
}

// A key typed on a cell that takes no typing goes nowhere: the active cell stays where it
// was, even where another row's cell begins with that key.
TEST_F(SpreadGridEdit, AKeyTypedOnACellThatTakesNoTypingLeavesTheActiveCellWhereItWas) {
    for (int r = 1; r <= 5; ++r) {
        grid.setText(1, r, QString::number(r));
        grid.setText(2, r, QString::number(r));
    }
    grid.setLock(1, -1, true);
    grid.setCellType(2, -1, CellType::staticText());
    struct Case {
        const char* what;
        int col;
        const char* typed;
    };
    const Case cases[] = {
        {"locked", 1, "1"},
        {"shown only", 2, "2"},
    };
    ScriptedMsgBox boxes;
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickCell(grid, c.col, 4);
        typeKeys(grid, QString::fromUtf8(c.typed));
        QApplication::processEvents();
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(grid.activeCol(), c.col);
        EXPECT_EQ(grid.activeRow(), 4);
    }
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid.text(1, r), QString::number(r));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SpreadGridEdit, LeaveCellCanKeepTheActiveCell) {
    grid.setActiveCell(1, 1);
    bool refuse = true;
    QList<QList<int>> leaves;
    QObject::connect(&grid, &SpreadGrid::LeaveCell, [&](int c, int r, int nc, int nr, bool* cancel) {
        leaves.append({c, r, nc, nr});
        *cancel = refuse;
    });
    QTest::keyClick(grid.view(), Qt::Key_Right);
    clickCell(grid, 3, 4);
    EXPECT_EQ(grid.activeCol(), 1);
    EXPECT_EQ(grid.activeRow(), 1);
    ASSERT_EQ(leaves.size(), 2);
    EXPECT_EQ(leaves[0], (QList<int>{1, 1, 2, 1}));
    EXPECT_EQ(leaves[1], (QList<int>{1, 1, 3, 4}));

    refuse = false;
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(grid.activeRow(), 2);
    grid.setActiveCell(4, 5);  // a move by code asks nothing
    EXPECT_EQ(leaves.size(), 3);
}

TEST_F(SpreadGridEdit, AnEditEndsBeforeItsCellIsLeft) {
    QStringList order;
    QObject::connect(&grid, &SpreadGrid::Change, [&](int c, int r) { order << QString("change %1,%2").arg(c).arg(r); });
    QObject::connect(&grid, &SpreadGrid::LeaveCell, [&](int c, int r, int, int, bool*) {
        order << QString("leave %1,%2 %3").arg(c).arg(r).arg(grid.text(c, r));
    });
    clickCell(grid, 1, 1);
    typeKeys(grid, "ab");
    clickCell(grid, 2, 3);  // leaving by mouse while the editor is open
    typeKeys(grid, "cd");
    pressKey(grid, Qt::Key_Tab);  // and by Tab
    EXPECT_EQ(order, (QStringList{"change 1,1", "leave 1,1 ab", "change 2,3", "leave 2,3 cd"}));
    EXPECT_EQ(grid.activeCol(), 3);
}

// A screen that answers Enter itself (a refused time, a jump to another cell) ends the
// edit before the editor's own commit, which comes through the event queue, arrives:
// that late commit finds nothing to do, and Qt has nothing to complain of.
TEST_F(SpreadGridEdit, AnEditTheScreenEndsOnEnterIsEndedOnce) {
    QSignalSpy modes(&grid, &SpreadGrid::EditMode);
    QObject::connect(&grid, &SpreadGrid::KeyDown, [&](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return && grid.isEditing()) grid.setEditMode(false);
    });
    for (const char* typed : {"1:02.3", "x"}) {
        clickCell(grid, 2, 2);
        typeKeys(grid, QString::fromUtf8(typed));
        pressKey(grid, Qt::Key_Return);  // the queued commit and close run here
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(grid.text(2, 2), QString::fromUtf8(typed));
    }
    int ends = 0;
    for (const QList<QVariant>& m : modes) ends += m[2].toInt() == 0 ? 1 : 0;
    EXPECT_EQ(ends, 2);
}

TEST_F(SpreadGridEdit, KeyDownSeesKeysAndCanSwallowThem) {
    QList<int> keys;
    QObject::connect(&grid, &SpreadGrid::KeyDown, [&](int& key, Qt::KeyboardModifiers) {
        keys.append(key);
        if (key == Qt::Key_Delete) key = 0;
    });
    grid.setActiveCell(1, 1);
    QTest::keyClick(grid.view(), Qt::Key_Delete);
    typeIntoCell(grid, 1, 1, "ab");
    EXPECT_TRUE(keys.contains(Qt::Key_Delete));
    EXPECT_TRUE(keys.contains(Qt::Key_A));
    EXPECT_TRUE(keys.contains(Qt::Key_B));  // typed into the open editor
    EXPECT_EQ(grid.text(1, 1), "ab");
}

TEST_F(SpreadGridEdit, ClicksReachTheScreenWithCellAndHeaderAddresses) {
    QSignalSpy clicks(&grid, &SpreadGrid::Click);
    QSignalSpy dbl(&grid, &SpreadGrid::DblClick);
    QSignalSpy right(&grid, &SpreadGrid::RightClick);
    clickCell(grid, 2, 3);
    clickColHeader(grid, 4);
    clickRowHeader(grid, 5);
    doubleClickCell(grid, 1, 2);
    grid.setSelection(1, 1, 2, 2);
    clickCell(grid, 3, 3, {}, Qt::RightButton);

    ASSERT_GE(clicks.count(), 3);
    EXPECT_EQ(clicks[0], (QVariantList{2, 3}));
    EXPECT_EQ(clicks[1], (QVariantList{4, 0}));
    EXPECT_EQ(clicks[2], (QVariantList{0, 5}));
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl[0], (QVariantList{1, 2}));
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right[0][0].toInt(), 3);
    EXPECT_EQ(right[0][1].toInt(), 3);
    EXPECT_EQ(grid.selBlock(), (GridBlock{1, 1, 2, 2}));  // the right button keeps the block

    // On the row headers after selecting rows there (the usual way to delete rows).
    clickRowHeader(grid, 2);
    QHeaderView* rows = grid.view()->verticalHeader();
    QTest::mouseClick(rows->viewport(), Qt::RightButton, {}, sectionCenter(rows, 1));
    ASSERT_EQ(right.count(), 2);
    EXPECT_EQ(right[1][0].toInt(), 0);
    EXPECT_EQ(right[1][1].toInt(), 2);
    EXPECT_EQ(grid.selBlock(), (GridBlock{-1, 2, -1, 2}));
}

}  // namespace
