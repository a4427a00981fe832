#pragma once
// The swimmer list in the order of the swimmer list screen's last search "Rpt020600":
// one line per swimmer of the screen's grid, 55 lines a page; a group column on the
// left shows the value of the search target whenever it changes from one swimmer to
// the next (the first character of the name, the birth date, the affiliation …), with
// a blank line before each new group, and the page header states the sex filter, the
// sort order and the search condition. Reads the member bodies and the school types
// besides the grid.
#include <QString>
#include <vector>

class ReportTarget;
class ListGridSource;

inline const QString kSearchedSwimmersId = QStringLiteral("Rpt020600");

// The report procedure: the page count; 0 after the no-data warning; -1 after an error box.
qint32 funRpt020600(ReportTarget& target, qint32& firstPage, qint32& lastPage);
// The page header with the footer; returns 47, the y of the first line.
qint32 funRpt020600HDR(ReportTarget& target, const QString& fontName, qint32 page, int sexFilter, int searchTarget,
                       const QString& from, const QString& to);

// One swimmer's line of the list: its grid row, its group key, whether the key is
// printed (the group changes, or the page begins) and whether a blank line comes first.
struct SearchedSwimmerLine {
    int row = 0;
    QString key;
    bool showKey = false;
    bool blankBefore = false;
};
// The lines of each page: 55 lines a page, blank lines included; the blank line before
// a group is left out where the group begins on a page's last line, so that a page
// ends where its 55th line ends and the next page begins with a swimmer.
std::vector<std::vector<SearchedSwimmerLine>> searchedSwimmerPages(const std::vector<int>& rows,
                                                                   const std::vector<QString>& keys);
