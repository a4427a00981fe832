/*
 * Builds and draws the texts at the top of a start-list page at fixed positions. eventRecordLines
 * prepares the record texts separately and drawEventHeading only receives them, so one lookup can
 * serve several pages of an event. drawEventHeading begins with drawMeetLines, which sets the font
 * for the page, and then changes the size for each group of texts.
 */
#include "reports/StartListHeading.h"

#include "common/CodeTables.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/ReportLookups.h"
#include "reports/Rpt030200.h"
#include "reports/StartListData.h"
#include "reports/StartListText.h"

namespace startlist {

namespace {

// Ordinary and full-width blanks are both removed, in any mixture, but only at the end.
QString rtrim(QString s) {
    while (s.endsWith(QLatin1Char(' ')) || s.endsWith(QChar(0x3000))) s.chop(1);
    return s;
}

// A Null class or sex is looked up as 0.
QString recordLine(qint16 code, const Event& e) {
    return recordLineText(code, static_cast<qint16>(e.classNo.toInt()), static_cast<qint16>(e.sex.toInt()),
                          e.stroke.toString(), e.distance.toString());
}

}  // namespace

QString recordLineText(qint16 code, qint16 classNo, qint16 sex, const QString& stroke, const QString& distance) {
    QString name;
    QString time;
    subGetNewRecordInfo(code, classNo, sex, stroke, distance, name, time);
    // The class mark and the blanks are both five characters long, so the record labels start at
    // the same character in either line.
    const QString prefix = code >= 1 && code <= 99 ? QStringLiteral("(ｸﾗｽ)") : QStringLiteral("     ");
    return prefix + name + time;
}

std::optional<QVariant> shownEventNumber(const GameSetting& gs, const QVariant& printNo, const QVariant& eventNo) {
    // A Null event number is returned as a value, so eventNumberText prints its caption with four
    // blanks. A missing print number returns nothing and drops the caption too.
    if (gs.印刷用競技番号 != 1) return eventNo;
    if (printNo.isNull() || printNo.toInt() == 0) return std::nullopt;
    return printNo;
}

QString eventNumberText(const GameSetting& gs, const QVariant& printNo, const QVariant& eventNo) {
    const std::optional<QVariant> number = shownEventNumber(gs, printNo, eventNo);
    return number ? QStringLiteral("競技№：") + rightAligned(*number, 4) : QString();
}

QString eventNumberText(const GameSetting& gs, const Event& e) { return eventNumberText(gs, e.printNo, e.eventNo); }

RecordLines eventRecordLines(const GameSetting& gs, const Event& e) {
    return {recordLine(gs.新記録上段, e), recordLine(gs.新記録下段, e)};
}

void drawMeetLines(ReportTarget& t, const GameSetting& gs, const QString& venue, qint32 page) {
    // The font is set even when the meet names are not printed, because the page number needs it.
    // Page 12 prints as "Page   12".
    t.setFontName(gsFontName1);
    t.setFontBold(false);
    t.setFontSize(9);
    if (gs.大会名印刷 == 1) {
        t.textAt(16, 5, gs.大会名1);
        t.textAt(16, 9, gs.大会名2);
        t.textAt(16, 13, venue);
    }
    t.textAt(185, 5, QStringLiteral("Page") + QString::number(page).rightJustified(5, QLatin1Char(' ')));
}

void drawEventHeading(ReportTarget& t, const GameSetting& gs, const Event& e, const RecordLines& records,
                      qint32 page, double recordSize, const QString& title) {
    // Trailing blanks are cut from both parts so that exactly two blanks separate them. This call
    // leaves the size at 9 points, so the title must set its own size afterwards.
    drawMeetLines(t, gs, rtrim(gs.開催地) + QStringLiteral("  ") + rtrim(gs.sKaijo), page);
    t.setFontSize(20);
    t.textAt(85, 21, title);
    t.setFontSize(12);
    const QString number = eventNumberText(gs, e);
    if (!number.isEmpty()) t.textAt(24, 29, number);
    t.textAt(54, 29, funMojiOut(QStringLiteral("性別"), e.sex));
    t.textAt(66, 29, vbCStr(e.distance));
    t.textAt(81, 29, vbCStr(e.stroke));
    t.textAt(116, 29, vbCStr(e.round));
    // A Null UID counts as 0, and then no number of a previous round is looked up or printed.
    const qint32 yosen = e.yosenUid.isNull() ? 0 : e.yosenUid.toInt();
    if (gs.iStartListPrint == 1 && yosen != 0)
        t.textAt(24, 34,
                 QStringLiteral("予選№：") + QString::number(funGetKyogiNo(yosen)).rightJustified(4, QLatin1Char(' ')));
    if (gs.クラス分け) t.textAt(66, 34, vbCStr(e.className));
    t.setFontSize(recordSize);
    t.textAt(160, 29, records.upper);
    t.textAt(160, 34, records.lower);
}

}  // namespace startlist
