#pragma once
// Where the heat blocks of the programme-form sheets go. Both layouts are worked out
// here from the events alone (their heats, relay or not, their lanes), before anything
// is drawn: the counting pass takes its page count from the blocks placed here and the
// drawing pass draws exactly these blocks, so the count always equals the pages drawn
// and no page is left without a block.
//
// Continuous layout (start sheet "Rpt030102", results sheet "Rpt030602"): the heats of
// all events run on from event to event in a page grid of two columns, 8, 10 or 12
// heat blocks a page. The heats of consecutive individual events form a run that reads
// down the left column and on into the right one; a relay heat takes a whole row.
//
// By-event layout (start sheet "Rpt030101", results sheet "Rpt030601"): every event
// begins on a page of its own; heats of heats and timed finals stand in two half-width
// columns, relay heats and the heats of the other rounds stack down the page at full
// width.
#include <optional>
#include <vector>

namespace programme {

// ---- Continuous layout ----

// The measures of a continuous sheet, in millimetres.
struct ContinuousGeometry {
    int heatsPerPage = 8;     // K: 8, 10 or 12
    int rowsPerPage = 4;      // K / 2
    int titleBand = 10;       // T: 13 with new-record lines, 10 without
    int titleLineOffset = 9;  // the record line in the title band
    int laneCount = 8;        // N: the meet's largest lane count; every block is as high as N lanes need
    int topMargin = 8;
    int blockHeight = 63;
    double lanePitch = 4.5;

    static constexpr int kLeftMargin = 5;
    static constexpr int kColumnWidth = 102;

    // The origin of the block in a slot.
    double x0(int column) const { return kLeftMargin + kColumnWidth * column; }
    double y0(int row) const { return topMargin + row * blockHeight; }
    // The caption line of a block and the line of its lane n (from 1).
    double captionY(int row) const { return y0(row) + titleBand + 1; }
    double laneY(int row, int lane) const { return captionY(row) + lanePitch * lane; }
};

// The measures for heats a page 8, 10 or 12; nothing for any other number.
std::optional<ContinuousGeometry> continuousGeometry(int heatsPerPage, bool newRecordLines, int meetLaneCount);

// 12 heats a page is refused when the meet's largest lane count is 9 or more.
bool refusesTwelveHeats(int heatsPerPage, int meetLaneCount);

// What the continuous layout needs to know of an event.
struct ContinuousEvent {
    bool relay = false;
    int heats = 0;  // プログラム.組
};

// One heat block placed on a continuous sheet.
struct ContinuousBlock {
    int event = 0;   // index into the events
    int heat = 0;
    int page = 0;    // from 1
    int column = 0;  // 0 left, 1 right; a relay block is always 0 and spans both columns
    int row = 0;     // from 0 at the top of the page
    bool title = false;  // the event title goes into its title band: heat 1 of its event, or the first block of its page
};

struct ContinuousLayout {
    std::vector<ContinuousBlock> blocks;  // in drawing order
    int pageCount = 0;
};

// Lays out the heats of the events in their order; startHeat (0 for none) is the first
// heat of the first event. A relay event without a block (no heats, or its heats before
// the start heat) still ends the individual run before it and leaves the slot beside an
// odd block empty, as a relay block would.
ContinuousLayout layoutContinuous(const std::vector<ContinuousEvent>& events, int heatsPerPage, int startHeat);

// The slots the heats take as the sheet counts them before laying them out: one per
// individual heat, two per relay heat after rounding up to a whole row; pages are the
// slots divided by the heats a page, rounded up.
int countContinuousPages(const std::vector<ContinuousEvent>& events, int heatsPerPage, int startHeat);

// ---- By-event layout ----

// The measures of a by-event sheet, in millimetres.
struct ByEventGeometry {
    int heatsPerPage = 8;  // P: 8, 10 or 12 individual heats a page
    double lanePitch = 5.0;
    double blockGap = 8;   // above each heat block
    int columnTop = 19;    // where the blocks of a page begin, under the event title block

    static constexpr double kCaptionHeight = 5;  // the caption line; the first lane 5 mm below it
    static constexpr double kLeftX = 5;
    static constexpr double kRightX = 107;
};

std::optional<ByEventGeometry> byEventGeometry(int heatsPerPage);

// What the by-event layout needs to know of an event.
struct ByEventEvent {
    bool relay = false;
    bool fullWidth = false;  // individual heats stacked at full width (rounds other than heats and timed finals)
    int heats = 0;
    int lanes = 8;           // lanes drawn in each heat block
};

// One heat block placed on a by-event sheet.
struct ByEventBlock {
    int event = 0;
    int heat = 0;
    int page = 0;
    double x0 = 0;  // 5, or 107 for the right column
    double yc = 0;  // the caption line
};

// One page of a by-event sheet: every page belongs to one event.
struct ByEventPage {
    int event = 0;
    std::vector<ByEventBlock> blocks;
};

// Heats a page of an event: P for heats of heats and timed finals, half as many for
// relay heats and for full-width individual heats (so that a stacked column fits the
// page).
int byEventHeatsPerPage(const ByEventEvent& event, int heatsPerPage);

// The pages of the events, in their order; an event without heats takes none.
std::vector<ByEventPage> layoutByEvent(const std::vector<ByEventEvent>& events, const ByEventGeometry& geometry);

}  // namespace programme
