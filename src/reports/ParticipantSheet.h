#pragma once
// The page of the participants sheet "種目別参加一覧", shared by the sheet of the selected
// events and the sheet of all entered events: a heading naming the event (or entered
// key), its entry count and two record lines, then up to 50 rows of one list, 4 mm
// apart from 64 mm, and the common footer. Every list starts on a page of its own and
// its later pages repeat the full heading. The counting and the drawing pass walk the
// same pages, made once from the lists.
#include <QString>

#include <optional>
#include <vector>

#include "reports/ParticipantColumns.h"
#include "reports/ParticipantEntrants.h"

class ReportTarget;
struct GameSetting;

namespace participants {

struct ListHeading {
    QString eventNumber;               // "競技№：" and the number (or nothing after it)
    QString sex, distance, stroke, round;
    std::optional<QString> className;  // the class line, only where the meet uses classes
    QString upperRecord, lowerRecord;
    qint32 count = 0;                  // the entry count of the list
    bool teamCaptions = false;         // column captions of a team list
    bool timeCaption = true;           // "ｴﾝﾄﾘｰﾀｲﾑ" over a swimmer list
};

struct SheetList {
    ListHeading heading;
    ListKind kind = ListKind::Swimmers;
    std::vector<TeamColumns> teams;
    std::vector<SwimmerColumns> swimmers;
    size_t rowCount() const { return kind == ListKind::Teams ? teams.size() : swimmers.size(); }
};

struct SheetPage {
    int list = 0;      // index into the lists
    int firstRow = 0;  // index of the page's first row in its list
};

// The page frame of a run: meet lines, options and fonts.
struct SheetFrame {
    bool meetLines = false;   // 大会名印刷 1
    QString meetName1, meetName2, venue;
    qint16 bodyOption = 1;    // 団体名
    qint16 school = 1;        // 学校
    // The age captions with 学校 3: over a team list (at 148 mm) and a swimmer list.
    QString teamAgeCaption = QStringLiteral(" 年齢 ");
    QString swimmerAgeCaption = QStringLiteral("年齢");
    QString font1, font2;
};

// The frame of the meet settings with the print parameters' fonts.
SheetFrame sheetFrame(const GameSetting& gs);

// The pages of the lists: a list of n rows takes ceil(n / 50) pages, none when empty.
std::vector<SheetPage> planSheetPages(const std::vector<SheetList>& lists);

// Draws page `pageNo` of the sheet.
void drawSheetPage(ReportTarget& t, const SheetFrame& frame, const SheetList& list, const SheetPage& page,
                   qint32 pageNo);

// A whole sheet laid out: its lists and pages.
struct SheetPlan {
    SheetFrame frame;
    std::vector<SheetList> lists;
    std::vector<SheetPage> pages;
    qint32 pageCount() const { return static_cast<qint32>(pages.size()); }
    void drawPage(ReportTarget& t, qint32 page) const {
        const SheetPage& p = pages[page - 1];
        drawSheetPage(t, frame, lists[p.list], p, page);
    }
};

// Fills the rows of a sheet list from the entrants of an entrant list.
void fillSheetRows(SheetList& list, const std::vector<const Entrant*>& rows, bool relaySwimmers,
                   const ColumnRules& rules);

}  // namespace participants
