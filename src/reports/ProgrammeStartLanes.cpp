/*
 * Draws the lane rows of one heat block on the two start sheets, one pass per lane from 1 to the
 * heat's lane count. Each pass draws the lane number and the frame before it looks at the entrant,
 * so a lane without one still gets both. An entrant's own columns follow, and c.nameInfo then
 * chooses what fills the right-hand part of the row. The name, affiliation and school fields are
 * given the x where their room ends as well as their start, so moving a column means checking the
 * limit of the field before it.
 */
#include "reports/ProgrammeStartLanes.h"

#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "reports/ProgrammeHeat.h"
#include "reports/ProgrammeLaneRow.h"
#include "reports/ProgrammeText.h"
#include "reports/ResultLines.h"
#include "reports/StartListData.h"
#include "reports/StartListText.h"
#include "meet/ResultStatus.h"

namespace programme {

namespace {

using startlist::Entrant;


// The status of a start-sheet row; Null counts as normal.
qint32 startStatus(const Entrant& r) { return isNullValue(r.status) ? 0 : r.status.toInt(); }

// The number column: right-aligned in 5, nothing for 0.
QString numberColumn(const Entrant& r) {
    // The result keeps the last five characters, so the test for 0 has to trim first. Null arrives
    // here as five blanks and is returned like that.
    const QString n = rightAlignedNumber(r.number, 5);
    return vbTrim(n) == QStringLiteral("0") ? QString() : n;
}

// The entry time as stored, right-aligned in 8.
QString entryTimeColumn(const Entrant& r) { return (QString(8, u' ') + vbCStr(r.entryTime)).right(8); }

// Returns a reference into the row, so the entrant must outlive its use.
const QVariant& kanaOf(const startlist::Event& e, const Entrant& r) { return e.relay ? r.teamKana : r.kana; }

// ---- continuous start sheet ----

void continuousEmptyMarks(LaneLine& l, bool relay) {
    // A relay row has two time columns, each with its own colon and point; an individual row has
    // one.
    if (relay) {
        l.text(136, QStringLiteral(":"));
        l.text(142, QStringLiteral("."));
        l.text(173, QStringLiteral(":"));
        l.text(180, QStringLiteral("."));
    } else {
        l.text(76, QStringLiteral(":"));
        l.text(81, QStringLiteral("."));
    }
}

// Fills the time column according to the status: a status without a time prints its mark there,
// and the others print the colon and point or, for status 4, the reason word.
void continuousStatusMarks(LaneLine& l, const Entrant& r, bool relay) {
    const double place = relay ? 158 : 67;
    const double time = relay ? 173 : 76;
    const double end = relay ? kFullBlockEnd : kHalfBlockEnd;
    const qint32 s = startStatus(r);
    // The status mark takes the place of everything else, so a relay row loses its first pair of
    // marks too.
    if (!statusHasTime(s)) {
        l.whole(time, vbCStr(r.statusMark), end);
        return;
    }
    if (s == 4) l.text(place, QStringLiteral("OP"));
    if (relay) {
        l.text(136, QStringLiteral(":"));
        l.text(142, QStringLiteral("."));
    }
    // Only status 4 can have a reason word. With one, an individual row shows "OP" at 67 and the
    // word at 76, without colon or point; a relay row keeps its first pair at 136 and 142, and the
    // word replaces the second pair.
    const QString reason = s == 4 ? openReasonWord(r.display) : QString();
    if (!reason.isEmpty()) {
        l.text(time, reason);
    } else {
        l.text(time, QStringLiteral(":"));
        l.text(relay ? 180 : 81, QStringLiteral("."));
    }
}

// Any nameInfo outside 1 to 4 leaves this part of the row empty. Lanes without an entrant never
// get here; they show the empty marks whatever the option.
void continuousOptionFields(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r) {
    const bool relay = e.relay;
    const double end = relay ? kFullBlockEnd : kHalfBlockEnd;
    switch (c.nameInfo) {
    case 1: continuousStatusMarks(l, r, relay); break;
    case 2: l.whole(relay ? 150 : 72, vbCStr(kanaOf(e, r)), end); break;
    case 3:
        l.text(relay ? 132 : 66, numberColumn(r));
        l.text(relay ? 171 : 80, entryTimeColumn(r));
        break;
    case 4:
        // The age or grade must end at 74, where the class name starts. A relay row stands for a
        // team, so it prints the class alone.
        if (!relay) l.squeezed(66, gradeOrAge(c.gs, r, c.reference), 74);
        l.whole(relay ? 152 : 74, c.classNames->of(r.classNo), end);
        break;
    default: break;
    }
}

// ---- by-event start sheet ----

double rowEnd(RowKind k) { return k == RowKind::Narrow ? kHalfBlockEnd : kFullBlockEnd; }

// The marks depend on the row kind alone, and byEventStatusMarks reuses them for status 0.
void byEventEmptyMarks(LaneLine& l, RowKind k) {
    switch (k) {
    case RowKind::Relay:
        l.text(141, QStringLiteral(":"));
        l.text(147, QStringLiteral("."));
        l.text(175, QStringLiteral(":"));
        l.text(182, QStringLiteral("."));
        break;
    case RowKind::Narrow:
        l.text(76, QStringLiteral(":"));
        l.text(81, QStringLiteral("."));
        break;
    case RowKind::Wide:
        l.text(145, QStringLiteral(":"));
        l.text(153, QStringLiteral("."));
        break;
    }
}

// Unlike the continuous sheet, this tests the status number directly: 0 gives the empty marks, 4
// gives "OP" with its reason, and any other value prints the stored status mark.
void byEventStatusMarks(LaneLine& l, const Entrant& r, RowKind k) {
    const qint32 s = startStatus(r);
    if (s == 0) {
        byEventEmptyMarks(l, k);
        return;
    }
    if (s != 4) {
        l.whole(k == RowKind::Relay ? 155 : k == RowKind::Narrow ? 76 : 145, vbCStr(r.statusMark), rowEnd(k));
        return;
    }
    const QString reason = openReasonWord(r.display);
    switch (k) {
    case RowKind::Relay:
        l.text(161, QStringLiteral("OP"));
        l.text(141, QStringLiteral(":"));
        l.text(147, reason.isEmpty() ? QStringLiteral(".") : reason);
        l.text(175, QStringLiteral(":"));
        l.text(182, QStringLiteral("."));
        break;
    case RowKind::Narrow:
        // The reason stands in place of both time marks: the point would fall on it.
        l.text(68, QStringLiteral("OP"));
        l.text(76, reason.isEmpty() ? QStringLiteral(":") : reason);
        if (reason.isEmpty()) l.text(81, QStringLiteral("."));
        break;
    case RowKind::Wide:
        l.text(132, QStringLiteral("OP"));
        l.text(145, reason.isEmpty() ? QStringLiteral(":") : reason);
        l.text(153, QStringLiteral("."));
        break;
    }
}

void byEventOptionFields(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r, RowKind k) {
    const double end = rowEnd(k);
    switch (c.nameInfo) {
    case 1: byEventStatusMarks(l, r, k); break;
    // The reading is limited to 15 bytes here, while the continuous sheet limits it only by its
    // room.
    case 2: l.fixed(k == RowKind::Relay ? 135 : k == RowKind::Narrow ? 67 : 130, kanaOf(e, r), 15, end); break;
    case 3:
        l.text(k == RowKind::Relay ? 135 : k == RowKind::Narrow ? 67 : 131, numberColumn(r));
        l.text(k == RowKind::Relay ? 169 : k == RowKind::Narrow ? 81 : 148, entryTimeColumn(r));
        break;
    case 4: {
        // classX is both the start of the class name and the end of the room for the age or grade
        // before it: 66 to 75 in a narrow row, 133 to 148 in a wide one.
        const double classX = k == RowKind::Relay ? 150 : k == RowKind::Narrow ? 75 : 148;
        if (k != RowKind::Relay) l.squeezed(k == RowKind::Narrow ? 66 : 133, gradeOrAge(c.gs, r, c.reference), classX);
        l.whole(classX, c.classNames->of(r.classNo), end);
        break;
    }
    default: break;
    }
}

// A team without a name skips the name and body but still gets its option fields.
void byEventRelayRow(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r) {
    const QString name = vbCStr(r.teamName);
    if (!name.isEmpty()) {
        // With bodies the name has to stop at 28, where the separator stands, and the body takes
        // 30 to 40; without them the name may use the whole stretch to 40.
        l.fixed(6, name, 15, c.bodies ? 28 : 40);
        if (c.bodies) {
            l.text(28, QStringLiteral("･"));
            l.whole(30, startlist::bodyText(c.gs.団体名, r.body2, r.region2), 40);
        }
    }
    byEventOptionFields(l, c, e, r, RowKind::Relay);
}

// An entrant without a name is drawn like an empty lane, whatever the name option is.
void byEventNarrowRow(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r) {
    if (vbCStr(r.name).isEmpty()) {
        byEventEmptyMarks(l, RowKind::Narrow);
        return;
    }
    const QString affiliation = mainAffiliation(r, c.gs);
    const QString school = schoolColumn(c.gs, r, c.reference);
    // Bodies need a column between name and affiliation, so the name's room shrinks from 29 to
    // 25.5 and the affiliation starts at 38.6 instead of 31. The school ends at 66 in both
    // layouts, because the option fields start there.
    if (c.bodies) {
        l.fixed(6, r.name, 15, 25.5);
        l.whole(27, swimmerBody(c, r), 37);
        l.text(37, QStringLiteral("･"));
        l.fixed(38.6, affiliation, 14, 58.5);
        l.squeezed(60, school, 66);
    } else {
        l.fixed(6, r.name, 15, 29);
        l.fixed(31, affiliation, 14, 55);
        l.squeezed(58, school, 66);
    }
    byEventOptionFields(l, c, e, r, RowKind::Narrow);
}

void byEventWideRow(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r) {
    l.fixed(8, r.name, 20, 60);
    wideSwimmerColumns(l, c, r);
    byEventOptionFields(l, c, e, r, RowKind::Wide);
}

// The bodies option affects only the brackets; the underline follows the row kind.
void byEventFrame(LaneLine& l, RowKind k, bool bodies) {
    byEventBrackets(l, k, bodies);
    switch (k) {
    case RowKind::Relay: l.underline(132, 59); break;
    case RowKind::Narrow: l.underline(65, 31); break;
    case RowKind::Wide: l.underline(127, 50); break;
    }
}

}  // namespace

void continuousStartLanes(ReportTarget& t, const LaneContext& c, const startlist::Event& e, const HeatLanes& lanes,
                          double x0, double captionY, double pitch) {
    const bool relay = e.relay;
    for (int n = 1; n <= lanes.lanes(); ++n) {
        // Lane 1 stands one pitch below the caption: with captionY 50 and pitch 6, lane 1 is at 56
        // and lane 3 at 68.
        LaneLine l(t, x0, captionY + pitch * n);
        l.text(0, laneNumberText(n));
        continuousFrame(l, relay);
        const Entrant* r = lanes.row(n);
        if (!r) {
            continuousEmptyMarks(l, relay);
            continue;
        }
        if (relay) {
            l.fixed(7, r->teamName, 15, 34);
        } else {
            l.fixed(6, r->name, 15, 29);
            l.fixed(31, mainAffiliation(*r, c.gs), 14, 55);
            l.squeezed(58, schoolColumn(c.gs, *r, c.reference), 66);
        }
        continuousOptionFields(l, c, e, *r);
    }
}

void byEventStartLanes(ReportTarget& t, const LaneContext& c, const startlist::Event& e, const HeatLanes& lanes,
                       double x0, double yc, double pitch) {
    // The kind depends on the event alone, so one choice holds for the whole heat.
    const RowKind kind = byEventRowKind(e);
    const QString font = fontOfOption(c.nameFontOption);
    for (int n = 1; n <= lanes.lanes(); ++n) {
        // Set again for each lane, so that a row starts in the name font whatever the drawing of
        // the row before left selected.
        t.setFontName(font);
        // Lane 1 stands 5 below yc whatever the pitch: with yc 40 and pitch 7, lane 1 is at 45 and
        // lane 3 at 59.
        LaneLine l(t, x0, yc + 5 + (n - 1) * pitch);
        l.text(0, laneNumberText(n));
        byEventFrame(l, kind, c.bodies);
        const Entrant* r = lanes.row(n);
        if (!r) {
            // A lane without a row: the relay rows always show the empty-lane marks; the
            // narrow rows only after the heat's last row, the wide rows only before it.
            const bool later = lanes.rowAfter(n);
            // With eight lanes and entrants in 3 to 6, a narrow heat shows the marks in lanes 7
            // and 8, a wide heat in lanes 1 and 2, and a relay heat in all four.
            if (kind == RowKind::Relay || (kind == RowKind::Narrow && !later) || (kind == RowKind::Wide && later))
                byEventEmptyMarks(l, kind);
            continue;
        }
        switch (kind) {
        case RowKind::Relay: byEventRelayRow(l, c, e, *r); break;
        case RowKind::Narrow: byEventNarrowRow(l, c, e, *r); break;
        case RowKind::Wide: byEventWideRow(l, c, e, *r); break;
        }
    }
}

}  // namespace programme
