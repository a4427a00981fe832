#pragma once
// What a list printed from a screen's grid reads of that grid: the rows it prints and
// the text of their cells as the grid shows them, edits not yet saved included. The
// screen implements it; the report finds it through the form that asked for it
// (reportSourceAs), so a report never reaches into another screen's controls.
#include <QObject>
#include <QString>
#include <vector>

#include "report/PrintParameters.h"

class SpreadGrid;

class ListGridSource {
public:
    virtual ~ListGridSource() = default;
    // The rows to print, in grid order: the rows holding data that the grid shows (a
    // row deleted or cut and not yet saved is not shown); only those selected as whole
    // rows when at least one of them is.
    virtual std::vector<int> listRows() const = 0;
    // The text of a cell as the grid shows it (trailing blanks of a padded value cut).
    virtual QString listCellText(int col, int row) const = 0;
};

// The rows of a grid by the rule above.
std::vector<int> shownListRows(const SpreadGrid& grid);

// The label of a code-and-label cell ("1:男子" gives "男子"): the text after its first
// colon; a cell without a colon is printed as it stands.
QString codeLabel(const QString& cell);

// The screen that asked for the report now being drawn, as the interface a report
// reads of it; null when it is gone or offers no such interface.
template <class Interface>
Interface* reportSourceAs() {
    return dynamic_cast<Interface*>(gPrintParameters.reportSource.data());
}
