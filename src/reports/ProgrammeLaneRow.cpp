/*
 * Places the texts of one lane row on the programme-form sheets. A LaneLine holds the row's origin
 * and adds it to the offsets given, so the frame, bracket and column functions use the same
 * distances for every lane. Its fixed, whole and squeezed methods each fit a text into the room up
 * to untilDx in their own way.
 */
#include "reports/ProgrammeLaneRow.h"

#include <cmath>

#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "report/ReportLookups.h"
#include "reports/ProgrammeText.h"
#include "reports/StartListData.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"

namespace programme {

// A null or non-numeric class number gives an empty name. Each number is looked up once and then
// served from the map, even when its name is empty.
QString ClassNames::of(const QVariant& classNo) {
    if (isNullValue(classNo)) return {};
    bool ok = false;
    const qint32 number = classNo.toInt(&ok);
    if (!ok) return {};
    auto it = m_names.find(number);
    if (it == m_names.end()) it = m_names.emplace(number, funRptClassName(number)).first;
    return it->second;
}

// Relay is tested first, so the round matters only for other events; an empty or different round
// gives Wide.
RowKind byEventRowKind(const startlist::Event& e) {
    if (e.relay) return RowKind::Relay;
    const QString round = vbTrim(vbCStr(e.round));
    return round == QStringLiteral("予選") || round == QStringLiteral("タイム決勝") ? RowKind::Narrow : RowKind::Wide;
}

// Takes the target's current font size as the size of the row, so it must be set before the line
// is made.
LaneLine::LaneLine(ReportTarget& target, double x0, double y)
    : m_target(target), m_x0(x0), m_y(y), m_points(target.fontSize()) {}

void LaneLine::text(double dx, const QString& text) { put(m_target, m_x0 + dx, m_y, text); }

void LaneLine::fixed(double dx, const QVariant& value, int bytes, double untilDx) {
    text(dx, fixedField(value, bytes, untilDx - dx, m_points));
}

void LaneLine::whole(double dx, const QString& value, double untilDx) {
    text(dx, wholeField(value, untilDx - dx, m_points));
}

void LaneLine::squeezed(double dx, const QString& value, double untilDx) {
    constexpr double kSmallest = 6;
    const int bytes = funStrLenB(vbRTrim(value));
    // At p points a byte is p * 25.4 / 144 mm wide. With 17 mm of room, 16 bytes that do not fit
    // shrink to 6 points (12.05 half points, rounded down); 17 bytes would need 5.5, below the
    // limit, and go to whole instead.
    const double room = untilDx - dx;
    if (bytes <= bytesInRoom(room, m_points)) {
        text(dx, value);
        return;
    }
    // The largest half point size at which the text fits.
    const double points = std::floor(2 * room * 144 / 25.4 / bytes) / 2;
    if (points < kSmallest) {
        whole(dx, value, untilDx);
        return;
    }
    m_target.setFontSize(points);
    text(dx, vbRTrim(value));
    m_target.setFontSize(m_points);
}

void LaneLine::underline(double fromDx, double length) {
    m_target.setDrawWidth(1);
    m_target.setDrawStyle(DrawStyle::Solid);
    m_target.line(m_x0 + fromDx, m_y + 3.5, length, 0);
}

void continuousFrame(LaneLine& l, bool relay) {
    if (relay) {
        l.text(34, QStringLiteral("("));
        for (double x : {54, 75, 95}) l.text(x, QStringLiteral("･"));
        l.text(116, QStringLiteral(")"));
        l.underline(130, 66);
    } else {
        l.text(29, QStringLiteral("("));
        l.text(55, QStringLiteral(")"));
        l.underline(65, 31);
    }
}

void byEventBrackets(LaneLine& l, RowKind kind, bool bodies) {
    switch (kind) {
    case RowKind::Relay:
        l.text(40, QStringLiteral("("));
        for (double x : {60, 80, 100}) l.text(x, QStringLiteral("・"));
        l.text(121, QStringLiteral(")"));
        break;
    case RowKind::Narrow:
        // With body names the brackets move outwards by 3.5 mm on each side, from 29 and 55 to
        // 25.5 and 58.5.
        l.text(bodies ? 25.5 : 29, QStringLiteral("("));
        l.text(bodies ? 58.5 : 55, QStringLiteral(")"));
        break;
    case RowKind::Wide:
        l.text(60, QStringLiteral("("));
        l.text(105, QStringLiteral(")"));
        break;
    }
}

QString swimmerBody(const LaneContext& c, const startlist::Entrant& r) {
    return startlist::bodyText(c.gs.団体名, r.body1, r.region1);
}

void wideSwimmerColumns(LaneLine& l, const LaneContext& c, const startlist::Entrant& r) {
    const QString affiliation = mainAffiliation(r, c.gs);
    // The affiliation keeps its limit of 14 bytes either way, but a body name before it cuts its
    // room from 42 to 26 mm.
    if (c.bodies) {
        l.whole(63, swimmerBody(c, r), 77);
        l.text(77, QStringLiteral("・"));
        l.fixed(79, affiliation, 14, 105);
    } else {
        l.fixed(63, affiliation, 14, 105);
    }
    l.squeezed(110, schoolColumn(c.gs, r, c.reference), 127);
}

}  // namespace programme
