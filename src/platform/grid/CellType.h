#pragma once
// What a grid cell holds and how the user edits it.
#include <QString>
#include <QDate>
#include <QStringList>

#include "platform/desktop/MsgBox.h"

struct CellType {
    enum Kind {
        Static,    // shown, never edited
        Edit,      // free text, at most maxEditLen CP932 bytes and maxChars characters (0: no limit)
        Integer,   // whole number between min and max
        Float,     // number with `decimals` places between min and max
        Date,      // "yyyy/MM/dd", from min to max as Julian day numbers
        Time,      // "hh:mm" (a time of day)
        ComboBox,  // one of `items` ("code:label"); nothing can be typed unless `editable`
        CheckBox,  // "1" checked, "0" or "" unchecked
    };

    Kind kind = Edit;
    int maxEditLen = 0;
    int maxChars = 0;
    double min = -2147483648.0;
    double max = 2147483647.0;
    int decimals = 2;
    QStringList items;
    bool editable = false;  // ComboBox: any typed text is taken besides the items
    // Date and Time: turns a typed text into the cell's form ("" for a blank text, a
    // null QString to refuse it). Without one only the cell's own form is taken.
    QString (*reader)(const QString& typed) = nullptr;
    // Shown when the user's typed text is refused, in a box of this style (its icon) and
    // title (the default title when empty). A number cell without one answers as the
    // grids' number checks do: a text that is no number with its column's caption and
    // "は数値を入力してください。", a number out of its range with "入力範囲外です。"; a list
    // cell answers a code no item has with "入力範囲外です。", as a paste is answered. Any
    // other cell without one refuses without a word.
    QString refusal;
    int refusalStyle = vbExclamation;
    QString refusalTitle;

    static CellType staticText() { return make(Static); }
    static CellType edit(int maxBytes = 0, int maxChars = 0) {
        CellType t = make(Edit);
        t.maxEditLen = maxBytes;
        t.maxChars = maxChars;
        return t;
    }
    static CellType integer(qint64 lo, qint64 hi) {
        CellType t = make(Integer);
        t.min = double(lo);
        t.max = double(hi);
        return t;
    }
    static CellType floating(double lo, double hi, int decimals) {
        CellType t = make(Float);
        t.min = lo;
        t.max = hi;
        t.decimals = decimals;
        return t;
    }
    // Any valid date, or only those from `first` to `last`.
    static CellType date() { return make(Date); }
    static CellType date(const QDate& first, const QDate& last) {
        CellType t = make(Date);
        t.min = double(first.toJulianDay());
        t.max = double(last.toJulianDay());
        return t;
    }
    static CellType time() { return make(Time); }
    static CellType comboBox(const QStringList& items) {
        CellType t = make(ComboBox);
        t.items = items;
        return t;
    }
    // A drop-down list that also takes typed text.
    static CellType comboEdit(const QStringList& items) {
        CellType t = comboBox(items);
        t.editable = true;
        return t;
    }
    static CellType checkBox() { return make(CheckBox); }

    static CellType make(Kind k) {
        CellType t;
        t.kind = k;
        return t;
    }

    bool isNumber() const { return kind == Integer || kind == Float; }
};

// The item of a list that `text` stands for: the text itself when it is one, else the one
// item whose code the text holds. A screen may show a value by its code and a label of its
// own ("0:なし" for the item "0:  "); a code alone ("2") names its item as the key typed on
// the list does. Null when no item, or more than one, has that code.
QString listItem(const QStringList& items, const QString& text);

// The text a cell of this type accepts for `text`, or a null QString when it
// refuses it. Used for typed input and for pasted text alike: an edit cell cuts
// the text to its byte limit, a number cell normalises it, a combo cell takes
// only one of its items (or the empty text), named whole or by its code ("0:なし"
// and "0" both stand for the item "0:  ").
QString acceptCellText(const CellType& type, const QString& text);
