/*
 * Draws the event titles and the page frame of the programme sheets. The caller first gets both
 * record texts from eventRecords and then hands them to one of the two title functions, which
 * build the title from the same number, sex, distance, stroke and round. funRpt030101HDR works at
 * fixed page positions and chooses its own font; SubDrawEventTitle works relative to (x0, y0) and
 * writes in the font the target already has.
 */
#include "reports/ProgrammeTitles.h"

#include "common/CodeTables.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "reports/StartListData.h"
#include "reports/StartListHeading.h"
#include "meet/GameSetting.h"

namespace programme {

namespace {

void thinPen(ReportTarget& t) {
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
}

QString sexLabel(const startlist::Event& e) { return funMojiOut(QStringLiteral("性別"), e.sex); }

}  // namespace

EventRecords eventRecords(const GameSetting& gs, const startlist::Event& event) {
    return {eventRecordText(gs.新記録上段, event), eventRecordText(gs.新記録下段, event)};
}

QString titleEventNumber(const GameSetting& gs, const startlist::Event& event) {
    const std::optional<QVariant> number = startlist::shownEventNumber(gs, event.printNo, event.eventNo);
    return number ? QStringLiteral("№ ") + vbCStr(*number) : QString();
}

qint32 funRpt030101HDR(ReportTarget& t, const GameSetting& gs, const startlist::Event& e,
                       const EventRecords& records, qint32 eventFontOption, int heatsPerPage) {
    constexpr double kSize = 9;
    t.setFontName(fontOfOption(eventFontOption));
    // The size is read here so that it can be put back at the end. The font name is not restored:
    // the event-name font is still selected on return.
    const double size = t.fontSize();
    t.setFontSize(kSize);
    thinPen(t);
    t.line(10, 3, 194, 0);
    put(t, 12, 5, titleEventNumber(gs, e));
    put(t, 32, 5, sexLabel(e));
    put(t, 47, 5, vbCStr(e.distance));
    put(t, 62, 5, vbCStr(e.stroke));
    put(t, 92, 5, vbCStr(e.round));
    // The rules run from 10 to 10 + 194 = 204, so the class name gets the room from 32 up to their
    // right end.
    if (gs.クラス分け) put(t, 32, 9, wholeField(vbCStr(e.className), 204 - 32, kSize));
    t.line(10, 14, 194, 0);
    // Each text is fitted to the distance to the next column, for example 50 - 15 = 35 for name
    // and time, so a long one cannot run into its neighbour. The details are one tab-separated
    // text whose fields 1 to 4 fill the remaining columns.
    const auto recordLine = [&](const RecordText& r, double y) {
        put(t, 15, y, wholeField(r.name + r.time, 50 - 15, kSize));
        put(t, 50, y, wholeField(funStrField(r.details, 1, QStringLiteral("\t")), 97 - 50, kSize));
        put(t, 97, y, wholeField(funStrField(r.details, 2, QStringLiteral("\t")), 125 - 97, kSize));
        put(t, 125, y, wholeField(funStrField(r.details, 3, QStringLiteral("\t")), 185 - 125, kSize));
        put(t, 185, y, wholeField(funStrField(r.details, 4, QStringLiteral("\t")), 206 - 185, kSize));
    };
    recordLine(records.upper, 17);
    recordLine(records.lower, 21);
    t.setFontSize(size);
    return heatsPerPage == 12 ? 23 : 19;
}

void SubDrawEventTitle(ReportTarget& t, const GameSetting& gs, const startlist::Event& e, const EventRecords& records,
                       double x0, double y0, int titleBand, int titleLineOffset, bool newRecordLines,
                       bool trimRecordName) {
    // Needed just to fit the texts; this function changes neither font nor size.
    const double size = t.fontSize();
    const double width = e.relay ? 199 : 97;
    thinPen(t);
    t.line(x0, y0 + 1.5, width, 0);
    t.line(x0, y0 + titleBand, width, 0);
    put(t, x0 + 4, y0 + 2, titleEventNumber(gs, e));
    put(t, x0 + 18, y0 + 2, sexLabel(e));
    put(t, x0 + 29, y0 + 2, vbCStr(e.distance));
    put(t, x0 + 42, y0 + 2, vbCStr(e.stroke));
    put(t, x0 + 71, y0 + 2, vbCStr(e.round));
    // The name starts 18 in from the left, which leaves 97 - 18 = 79, or 199 - 18 = 181 for a
    // relay.
    if (gs.クラス分け) put(t, x0 + 18, y0 + 5.5, wholeField(vbCStr(e.className), width - 18, size));
    if (!newRecordLines) return;
    const auto record = [&](const RecordText& r, double dx, double room) {
        const QString name = trimRecordName ? vbTrim(r.name) : r.name;
        put(t, x0 + dx, y0 + titleLineOffset, wholeField(name + r.time, room, size));
    };
    // The two records share one line, from 25 to 60 and from 60 to 97. These places are the same
    // for a relay, although its band is wider.
    record(records.upper, 25, 60 - 25);
    record(records.lower, 60, 97 - 60);
}

// The last two arguments of a line are its extent, not its end point: 4 + 204 gives the right edge
// 208, 2 + 292 the bottom edge 294.
void SubDrawFrame(ReportTarget& t) {
    thinPen(t);
    t.line(4, 2, 204, 0);
    t.line(4, 2, 0, 292);
    t.line(4, 294, 204, 0);
    t.line(208, 2, 0, 292);
}

}  // namespace programme
