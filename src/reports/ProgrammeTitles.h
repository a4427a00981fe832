#pragma once
// The event title blocks and the outer frame of the programme-form sheets: the band at
// the top of each page of the by-event sheets (funRpt030101HDR), the title in the
// title band of a heat block of the continuous sheets (SubDrawEventTitle), and the
// frame around a page (SubDrawFrame). Every line is drawn with the thinnest pen, solid.
#include <QtGlobal>

#include "reports/ProgrammeText.h"

class ReportTarget;
struct GameSetting;

namespace startlist {
struct Event;
}

namespace programme {

// The two record lines of an event's title (the upper and the lower record setting of
// the meet), looked up once for each event a sheet prints.
struct EventRecords {
    RecordText upper;
    RecordText lower;
};
EventRecords eventRecords(const GameSetting& gs, const startlist::Event& event);

// The event number of a title, "№ " and the number the start lists show for the event
// (startlist::shownEventNumber, "" for a Null event number); nothing at all for an
// event without a number to show, such as a swim-off when the meet prints its print
// numbers.
QString titleEventNumber(const GameSetting& gs, const startlist::Event& event);

// The title band of a by-event page, drawn in the event-name font at 9 points: two
// rules, the event title, the class name (when the meet uses classes) and both record
// lines with their holder, affiliation, venue and date. Puts the font size back and
// returns the column top: 19, or 23 with 12 heats a page.
qint32 funRpt030101HDR(ReportTarget& target, const GameSetting& gs, const startlist::Event& event,
                       const EventRecords& records, qint32 eventFontOption, int heatsPerPage);

// The event title in the title band of a continuous sheet's heat block at (x0, y0): the
// band lines (97 mm, a relay's 199 mm), the title, the class name, and with new-record
// lines the two records (name and time) at the title line offset. trimRecordName: the
// start sheet prints the record name without its padding.
void SubDrawEventTitle(ReportTarget& target, const GameSetting& gs, const startlist::Event& event,
                       const EventRecords& records, double x0, double y0, int titleBand, int titleLineOffset,
                       bool newRecordLines, bool trimRecordName);

// The outer frame of a page: a rectangle from (4, 2) to (208, 294).
void SubDrawFrame(ReportTarget& target);

}  // namespace programme
