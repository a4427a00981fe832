/*
 * Lays out a page head from top to bottom with offsets in millimetres from the origin.
 * SetHeader_Shu fixes the order and hands the caption row to relayCaptions or individualCaptions;
 * lapCaptions adds a second row of split distances when headerLapFigures finds any.
 * ResultLineState passes through these steps and its lapCount changes on the way, so the head must
 * be drawn before rows that use that count. Font and pen settings stay on the target between
 * steps, so the order of the set calls matters.
 */
#include "reports/EventResultHeader.h"

#include "common/CodeTables.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "reports/EventResultData.h"
#include "reports/ResultLines.h"
#include "reports/StartListHeading.h"
#include "meet/GameSetting.h"

namespace {

// Pads with blanks on the left and never cuts: 7 in 5 places gives four blanks and "7", while a
// longer number keeps its digits and widens the text.
QString rightIn(qint64 value, int places) { return QString::number(value).rightJustified(places, u' '); }

// Expects font size 11 from the caller; only the heat/lane caption drops to 10, and 11 is put back
// after it. A setting that matches none of the tested values leaves its column without a caption.
void individualCaptions(ReportTarget& t, const GameSetting& gs, const eventresult::Event& e, double x, double y) {
    t.textAt(x + 1, y, QStringLiteral("順位"));
    t.setFontSize(10);
    t.textAt(x + 13, y, QStringLiteral("組/水"));
    t.setFontSize(11);
    if (gs.団体名 == 1) t.textAt(x + 26, y, QStringLiteral("加盟"));
    if (gs.団体名 == 2) t.textAt(x + 26, y, QStringLiteral("団体"));
    t.textAt(x + 40, y, QStringLiteral("氏名"));
    t.textAt(x + 65, y, QStringLiteral("所属名"));
    if (giBirthPrint == 0) t.textAt(x + 92, y, QStringLiteral("生年月日"));
    if (giBirthPrint == 1) t.textAt(x + 93, y, QStringLiteral("生年"));
    if (gs.学校 == 1 || gs.学校 == 2) t.textAt(x + 110, y, QStringLiteral("学年"));
    if (gs.学校 == 3) t.textAt(x + 110, y, QStringLiteral("年齢"));
    // Only the 1500m has a caption for the 800m split; the match is on the exact text once blanks
    // are trimmed.
    if (vbTrim(vbCStr(e.distance)) == QStringLiteral("1500m")) t.textAt(x + 120, y, QStringLiteral("  800m   "));
    t.textAt(x + 146, y, QStringLiteral("記録"));
}

void relayCaptions(ReportTarget& t, const GameSetting& gs, bool laps, double x, double y) {
    t.textAt(x + 2, y, QStringLiteral("順位"));
    t.setFontSize(10);
    t.textAt(x + 14, y, QStringLiteral("組/水"));
    t.setFontSize(11);
    if (gs.団体名 == 1) t.textAt(x + 27, y, QStringLiteral("加盟"));
    if (gs.団体名 == 2) t.textAt(x + 27, y, QStringLiteral("団体"));
    t.textAt(x + 40, y, QStringLiteral("チーム名"));
    // With laps the captions after the team name stay at size 10 and the record moves left from
    // 148 to 143. The font is left at 10 here but at 11 in the other branch, so whatever is drawn
    // next must set its own size.
    if (laps) {
        t.setFontSize(10);
        t.textAt(x + 70, y, QStringLiteral("(ヨミガナ      )"));
        if (gs.学校 == 3) t.textAt(x + 99, y, QStringLiteral(" 年齢 "));
        // Mode 3 has the age caption instead, and mode 4 has neither.
        if (gs.学校 != 3 && gs.学校 != 4) t.textAt(x + 103, y, QStringLiteral("学種"));
        t.textAt(x + 113, y, QStringLiteral("(第１泳者)"));
        t.textAt(x + 143, y, QStringLiteral("記録"));
    } else {
        t.textAt(x + 69, y, QStringLiteral("(第１泳者        )"));
        if (gs.学校 == 3) t.textAt(x + 108, y, QStringLiteral(" 年齢 "));
        if (gs.学校 != 3 && gs.学校 != 4) t.textAt(x + 110, y, QStringLiteral("学種"));
        t.textAt(x + 122, y, QStringLiteral("(第１泳者)"));
        t.textAt(x + 148, y, QStringLiteral("記録"));
    }
}

// The split distances over the split columns of the rows.
void lapCaptions(ReportTarget& t, const eventresult::Event& e, const GameSetting& gs, ResultLineState& state,
                 double x, double y) {
    qint16 interval = 0;
    if (!headerLapFigures(e, gs, state, interval)) return;
    const QString rowKind = e.relay ? QStringLiteral("Team") : QStringLiteral("Sensyu");
    // Both values live outside the loop because subLapColumnX works out each column with what the
    // split before it left there.
    qint16 previousLine = 0;
    qint16 column = 0;
    // At most eight captions are drawn, even when lapCount is larger. Each shows the running
    // distance: with an interval of 50 the first three read 50, 100 and 150.
    for (int i = 1; i <= state.lapCount && i < 9; ++i) {
        subLapColumnX(previousLine, 1, state.lapCount, QStringLiteral("H"), column, rowKind);
        drawLapCaption(t, x + column, y, qint64(i) * interval);
    }
}

}  // namespace

// Works out the figures without drawing, so a caller can have the split count before any head is
// drawn. The two early exits leave both state and interval untouched; past them lapCount is
// overwritten, even when the result is false.
bool headerLapFigures(const eventresult::Event& e, const GameSetting& gs, ResultLineState& state, qint16& interval) {
    if (state.lapPrint != 1 || gs.ラップ == 3) return false;
    // Lap settings other than 1 and 2 need a split count already in state; without one there is
    // nothing to caption.
    if (gs.ラップ != 1 && gs.ラップ != 2 && state.lapCount == 0) return false;
    interval = state.lapInterval;
    qint16 distance = 0;
    funLapCount(vbCStr(e.distance), gs.タッチ板, gs.ラップ, state.lapPrint, interval, state.lapCount, distance);
    if (state.lapCount < 1) return false;
    // Done last, since funLapCount gives the count for the event's whole distance while a relay
    // row shows its splits by leg.
    if (e.relay) state.lapCount = relayLegLapCount(state.lapCount);
    return true;
}

void SetHeader_Shu(ReportTarget& t, const eventresult::Event& e, const GameSetting& gs, ResultLineState& state,
                   qint32 x, qint32 y, qint32 page, bool classLine, const QString& classNames) {
    const bool laps = state.lapPrint == 1;
    t.setFontName(gsFontName1);
    t.setFontSize(9);
    if (gs.大会名印刷 == 1) {
        t.textAt(x + 6, y + 0, gs.大会名1);
        t.textAt(x + 6, y + 4, gs.大会名2);
        t.textAt(x + 6, y + 8, vbRTrim(gs.開催地) + QStringLiteral("  ") + vbRTrim(gs.sKaijo));
    }
    t.textAt(x + 175, y + 0, QStringLiteral("Page") + rightIn(page, 5));
    t.setFontSize(20);
    t.textAt(x + 75, y + 16, QStringLiteral("種目別競技結果"));

    t.setFontSize(11);
    const QString number = startlist::eventNumberText(gs, e);
    if (!number.isEmpty()) t.textAt(x + 14, y + 24, number);
    t.textAt(x + 44, y + 24, funMojiOut(QStringLiteral("性別"), e.sex));
    t.textAt(x + 56, y + 24, vbCStr(e.distance));
    t.textAt(x + 71, y + 24, vbCStr(e.stroke));
    t.textAt(x + 106, y + 24, vbCStr(e.round));
    // A null UID counts as 0, meaning no previous round, and then the line with that round's
    // number is left out.
    const qint32 yosen = isNullValue(e.yosenUid) ? 0 : e.yosenUid.toInt();
    if (gs.iStartListPrint == 1 && yosen != 0)
        t.textAt(x + 14, y + 29, QStringLiteral("予選№：") + rightIn(e.yosenEventNo, 4));
    if (classLine) t.textAt(x + 56, y + 29, classNames.isEmpty() ? vbCStr(e.className) : classNames);

    t.setFontSize(9);
    t.textAt(x + 150, y + 24, e.upperRecord);
    t.textAt(x + 150, y + 29, e.lowerRecord);

    t.setFontBold(false);
    t.setDrawWidth(4);
    t.setDrawStyle(DrawStyle::Solid);
    // The last two arguments are extents, not an end point: 194 mm across and 0 down, which from x
    // = 10 ends at 204.
    t.line(x + 0, y + 35, 194, 0);

    t.setFontSize(11);
    if (e.relay)
        relayCaptions(t, gs, laps, x, y + 36);
    else
        individualCaptions(t, gs, e, x, y + 36);

    // Setting 3 takes the short head even when laps are on, though relayCaptions above has already
    // used its lap positions. The closing rule is at y + 47 below the split row and at y + 40
    // without it, so rows can start higher there.
    if (laps && gs.ラップ != 3) {
        t.setFontSize(9);
        lapCaptions(t, e, gs, state, x, y + 42);
        t.setDrawWidth(1);
        t.setDrawStyle(DrawStyle::Solid);
        t.line(x + 0, y + 47, 194, 0);
    } else {
        t.setDrawWidth(1);
        t.setDrawStyle(DrawStyle::Solid);
        t.line(x + 0, y + 40, 194, 0);
    }
}
