#pragma once
// The search of the swimmer list editor as one query: the target (one of ten),
// the sex filter and the From and To boxes give the condition and the order.
// Every value the user typed is a bound parameter; a prefix search escapes the
// user's own % _ \ so that they match themselves.
#include <QString>
#include <QStringList>
#include <QVariantList>

// The search targets, in the order of the target box.
enum SwimmerSearchTarget {
    kFindNumber = 0,     // 登録番号
    kFindName,           // 氏名
    kFindKana,           // 氏名(ｶﾅ)
    kFindBirth,          // 生年月日
    kFindAffName,        // 所属名
    kFindAffKana,        // 所属名(ｶﾅ)
    kFindClub,           // 加盟-登録団体 (the old federation code's head)
    kFindRegion,         // 地域団体№
    kFindSearchCode,     // 検索ｺｰﾄﾞ
    kFindNewFedCode,     // 日水連ｺｰﾄﾞ (the new code)
};

// The largest number the list editor's search bounds by; the heat editor's search
// takes any number up to kSwimmerSearchLargestHeat.
inline constexpr qint32 kSwimmerSearchLargest = 29999;
inline constexpr qint32 kSwimmerSearchLargestHeat = 32767;

// The items of the target box, in order.
QStringList swimmerSearchTargets();
// The item both boxes offer for "no bound".
QString swimmerSearchAll();

struct SwimmerSearchInput {
    int target = kFindNumber;
    int sex = 0;            // 0 全て, 1 男子, 2 女子
    QString from;           // the From box's text ("全て" when that item is chosen)
    QString to;             // the To box's text
    bool toEnabled = true;  // the To box is used by the target
    int useSlot = 0;        // 大会設定.選手使用所属
    // The heat editor's search: sex 全て lists the swimmers whose sex is set
    // (性別 <> 0), and a number bound is any whole number up to 32767 (the list
    // editor's stops at 29999).
    bool heatEditorRules = false;
};

struct SwimmerQuery {
    QString sql;
    QVariantList params;
};

// True when the boxes give no condition to search by: both blank (To in use) or
// From blank (To not in use). "全て" is not blank.
bool swimmerSearchIsBlank(const SwimmerSearchInput& in);

// The number a From or To text bounds targets 0 and 7 by: the whole number when
// the text is numeric and at most `largest`, else 0.
qint32 swimmerSearchNumber(const QString& text, qint32 largest = kSwimmerSearchLargest);

// The search, with the regional body's name, the member body's name and the
// school type's sort number (iGakuSort) of each swimmer.
SwimmerQuery swimmerSearchQuery(const SwimmerSearchInput& in);
// Text typed for a kana target as the stored readings are: katakana, half-width.
QString kanaSearchText(const QString& text);
// The same columns for one stored swimmer.
SwimmerQuery swimmerRowQuery(qint32 number);
