#pragma once
// What the printed entry-check list reads of the entry check screen: the rows of its
// result grid as shown, and whether they are laid out for a meet with classes. The
// screen implements it; the report finds it through the form it was started from.
#include <QStringList>
#include <vector>

class EntryCheckGridSource {
public:
    virtual ~EntryCheckGridSource() = default;
    // True when the grid has the 9 columns of a meet with classes (種目, 距離, クラス,
    // ｴﾝﾄﾘｰﾀｲﾑ, 理由, 選手番号, 性別, 氏名, 所属名), false for the 8 without クラス.
    virtual bool entryCheckWithClasses() const = 0;
    // The rows to print, in grid order, each with its cells from column 1 as shown (a
    // coded cell as "code:text"): the rows the user selected, or every row when none
    // is selected.
    virtual std::vector<QStringList> entryCheckRows() const = 0;
};
