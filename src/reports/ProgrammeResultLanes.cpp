/*
 * Draws the lanes of one heat block on the results sheets, one LaneLine per lane. Each of the two
 * public functions loops over the lanes of a HeatLanes, draws the lane number and frame first, and
 * then passes the lane's entrant, if there is one, to the row function for the kind of event. The
 * row functions place name, affiliation and school at fixed offsets from the block origin and then
 * let the result status choose between place and times or the status mark. Apart from the leg
 * swimmer lookup in the context, no state passes from lane to lane.
 */
#include "reports/ProgrammeResultLanes.h"

#include "common/FieldValue.h"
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


// The status of a result row; Null is no status at all.
qint32 resultStatus(const Entrant& r) { return isNullValue(r.status) ? -1 : r.status.toInt(); }

// A disqualified relay team keeps its first leg's split unless that leg was disqualified.
bool keepsSplit(const Entrant& r) {
    // A Null leg keeps no split, because it does not show that the first leg was clear. Leg 3
    // keeps it, leg 1 does not.
    return resultStatus(r) == 2 && !isNullValue(r.disqualifiedLeg) && r.disqualifiedLeg.toInt() != 1;
}

// Padding lines up one and two digits, " 3" above "12". A place of 0 or less gives an empty text,
// which LaneLine::text does not draw.
QString placeText(int place) { return place > 0 ? QString::number(place).rightJustified(2, u' ') : QString(); }

QString mark6(const QVariant& marks) { return funFieldValue(marks, 2, 6).toString(); }

// The times and marks of a relay team's result: the first leg's split and its mark, the
// final time and its mark.
void relayTimes(LaneLine& l, const Entrant& r) {
    l.text(132, printedTime(r.split));
    l.text(147, mark6(r.splitMark));
    l.text(169, printedTime(r.goal));
    l.text(184, mark6(r.recordMark));
}

// A relay team without a result (withdrawn, disqualified, did not finish): its print
// mark, and a disqualified team its first leg's split unless that leg was disqualified.
void relayWithoutResult(LaneLine& l, const Entrant& r) {
    // Uses the same offsets as relayTimes, so a kept split stands under those of the other teams.
    if (keepsSplit(r)) {
        l.text(132, printedTime(r.split));
        l.text(147, mark6(r.splitMark));
    }
    l.whole(173, vbCStr(r.statusMark), kFullBlockEnd);
}

// The result refers to a field of the row and must not outlive it. Any nameInfo other than 1
// selects the kana.
const QVariant& nameOf(const LaneContext& c, const startlist::Event& e, const Entrant& r) {
    if (c.nameInfo == 1) return e.relay ? r.teamName : r.name;
    return e.relay ? r.teamKana : r.kana;
}

// The name of a relay leg in the leg name column; nothing for a Null leg or a number
// without a swimmer.
QString legName(const LaneContext& c, const QVariant& leg) {
    // Each failure returns an empty name rather than an error, so one bad leg number costs only
    // its own slot.
    if (isNullValue(leg) || !c.legSwimmers) return {};
    bool ok = false;
    const qint32 number = leg.toInt(&ok);
    if (!ok) return {};
    const startlist::LegSwimmer* s = c.legSwimmers->find(number);
    if (!s) return {};
    return vbCStr(c.nameInfo == 1 ? s->name : s->kana);
}

// ---- continuous results sheet ----

void continuousRelayRow(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r, int place) {
    const QVariant& name = nameOf(c, e, r);
    l.fixed(7, name, 15, 34);
    // With a blank name the lane keeps its number and frame but shows no result either.
    if (isBlankText(vbCStr(name))) return;
    // Each leg keeps its slot between the separators, also when another leg is missing.
    static constexpr double kSlot[4] = {36, 56, 77, 97};
    static constexpr double kUntil[4] = {54, 75, 95, 116};
    for (int k = 0; k < 4; ++k) l.fixed(kSlot[k], legName(c, r.legs[k]), 10, kUntil[k]);
    if (!vbTrim(vbCStr(r.number)).isEmpty()) l.squeezed(120, relaySchool(c.gs, r, c.reference), 130);

    const qint32 s = resultStatus(r);
    // A timed status other than 0 and 4 prints its time with nothing in the place column.
    if (s == 0) l.text(162, placeText(place));
    if (s == 4) l.text(162, QStringLiteral("OP"));
    if (statusHasTime(s)) {
        // A reason word stands in for the split as well as the final time, hence the return before
        // relayTimes.
        const QString reason = openReasonWord(r.display);
        if (!reason.isEmpty()) {
            l.text(173, reason);
            return;
        }
        relayTimes(l, r);
        return;
    }
    relayWithoutResult(l, r);
}

void continuousIndividualRow(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r,
                             int place) {
    const QVariant& name = nameOf(c, e, r);
    l.fixed(6, name, 15, 29);
    if (isBlankText(vbCStr(name))) return;
    l.fixed(31, mainAffiliation(r, c.gs), 14, 55);
    // The school column must end at 65, where the place begins; squeezed shrinks the text to keep
    // to that.
    l.squeezed(58, schoolColumn(c.gs, r, c.reference), 65);

    const qint32 s = resultStatus(r);
    if (s == 0) l.text(65, placeText(place));
    if (s == 4) l.text(65, QStringLiteral("OP"));
    if (statusHasTime(s)) {
        const QString reason = openReasonWord(r.display);
        if (!reason.isEmpty())
            l.text(76, reason);
        else
            l.whole(71, printedTime(r.goal) + vbTrim(mark6(r.recordMark)), kHalfBlockEnd);
        return;
    }
    l.whole(76, vbCStr(r.statusMark), kHalfBlockEnd);
}

// ---- by-event results sheet ----

void byEventRelayRow(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r, int place) {
    const QVariant& name = nameOf(c, e, r);
    // With bodies the name gives up 12 mm: it ends at 28, and the separator and the body fill the
    // room up to 40.
    l.fixed(6, name, 15, c.bodies ? 28 : 40);
    if (isBlankText(vbCStr(name))) return;
    if (c.bodies) {
        l.text(28, QStringLiteral("･"));
        l.whole(30, startlist::bodyText(c.gs.団体名, r.body2, r.region2), 40);
    }
    // The legs start at 42, 62, 82 and 102 and end at 60, 80, 100 and 121; the last one has 1 mm
    // more.
    for (int k = 0; k < 4; ++k) l.whole(42 + 20 * k, legName(c, r.legs[k]), k < 3 ? 60 + 20 * k : 121);
    if (!vbTrim(vbCStr(r.teamSchool)).isEmpty()) l.squeezed(124, relaySchool(c.gs, r, c.reference), 132);

    const qint32 s = resultStatus(r);
    if (statusHasTime(s)) {
        // Every timed status but 0 prints "OP" here, while the continuous row prints it for status
        // 4 alone.
        l.text(161, s == 0 ? placeText(place) : QStringLiteral("OP"));
        relayTimes(l, r);
        return;
    }
    relayWithoutResult(l, r);
}

// Bodies squeeze a further column between name and affiliation, so each later offset has two
// values, the larger one with bodies. The place moves from 67 to 69 and the time from 72 to 74,
// still ending at 97. A change to one offset has to be checked against the end of the column
// before it in both forms.
void byEventNarrowRow(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r, int place) {
    const QVariant& name = nameOf(c, e, r);
    if (isBlankText(vbCStr(name))) return;
    const bool b = c.bodies;
    l.fixed(6, name, 15, b ? 25.5 : 29);
    if (b) {
        l.whole(27, swimmerBody(c, r), 37);
        l.text(37, QStringLiteral("･"));
    }
    l.fixed(b ? 38.6 : 31, mainAffiliation(r, c.gs), 14, b ? 58.5 : 55);
    l.squeezed(b ? 61 : 58, schoolColumn(c.gs, r, c.reference), b ? 69 : 67);

    const qint32 s = resultStatus(r);
    if (!statusHasTime(s)) {
        l.whole(b ? 78 : 76, vbCStr(r.statusMark), kHalfBlockEnd);
        return;
    }
    l.text(b ? 69 : 67, s == 0 ? placeText(place) : QStringLiteral("OP"));
    const QString reason = openReasonWord(r.display);
    if (!reason.isEmpty())
        l.text(b ? 78 : 76, reason);
    else
        l.whole(b ? 74 : 72, printedTime(r.goal) + mark6(r.recordMark), kHalfBlockEnd);
}

void byEventWideRow(LaneLine& l, const LaneContext& c, const startlist::Event& e, const Entrant& r, int place) {
    l.fixed(8, nameOf(c, e, r), 14, 60);
    wideSwimmerColumns(l, c, r);
    // Only status 0 shows a place and a time in a wide row; every other status, "OP" results
    // included, shows its stored mark instead.
    if (resultStatus(r) == 0) {
        l.text(131, placeText(place));
        l.text(147, printedTime(r.goal));
        l.text(163, vbTrim(mark6(r.recordMark)));
        return;
    }
    l.whole(145, vbCStr(r.statusMark), kFullBlockEnd);
}

}  // namespace

void continuousResultLanes(ReportTarget& t, const LaneContext& c, const startlist::Event& e, const HeatLanes& lanes,
                           double x0, double captionY, double pitch) {
    for (int n = 1; n <= lanes.lanes(); ++n) {
        // Lane n lies n pitches below the caption, the same sum as ContinuousGeometry::laneY:
        // caption 19 and pitch 4.5 put lane 3 at 32.5 mm.
        LaneLine l(t, x0, captionY + pitch * n);
        l.text(0, laneNumberText(n));
        continuousFrame(l, e.relay);
        // Looked up after number and frame are drawn, so an empty lane still prints as an empty
        // row.
        const Entrant* r = lanes.row(n);
        if (!r) continue;
        if (e.relay)
            continuousRelayRow(l, c, e, *r, lanes.place(n));
        else
            continuousIndividualRow(l, c, e, *r, lanes.place(n));
    }
}

void byEventResultLanes(ReportTarget& t, const LaneContext& c, const startlist::Event& e, const HeatLanes& lanes,
                        double x0, double yc, double pitch) {
    const RowKind kind = byEventRowKind(e);
    const QString font = fontOfOption(c.nameFontOption);
    for (int n = 1; n <= lanes.lanes(); ++n) {
        t.setFontName(font);
        // The 5 has to match ByEventGeometry::kCaptionHeight, from which layoutByEvent works out
        // the block height. A caption at 27 with pitch 5 puts lane 1 at 32 and lane 3 at 42.
        LaneLine l(t, x0, yc + 5 + (n - 1) * pitch);
        l.text(0, laneNumberText(n));
        byEventBrackets(l, kind, c.bodies);
        switch (kind) {
        // The lines cover the result columns: 132 to 193 for relays, 67 to 98 for narrow rows and
        // 127 to 177 for wide ones.
        case RowKind::Relay: l.underline(132, 61); break;
        case RowKind::Narrow: l.underline(67, 31); break;
        case RowKind::Wide: l.underline(127, 50); break;
        }
        const Entrant* r = lanes.row(n);
        if (!r) continue;
        switch (kind) {
        case RowKind::Relay: byEventRelayRow(l, c, e, *r, lanes.place(n)); break;
        case RowKind::Narrow: byEventNarrowRow(l, c, e, *r, lanes.place(n)); break;
        case RowKind::Wide: byEventWideRow(l, c, e, *r, lanes.place(n)); break;
        }
    }
}

}  // namespace programme
