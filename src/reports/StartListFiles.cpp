/*
 * Writes one comma-separated text file for each chosen event. RptCsv01 turns the print parameters
 * into a list of UIDs and a heat range, and writeStartListFiles reads the settings and events,
 * finds a free file name for each event and writes what startListFileLines returns. The lines are
 * a header followed by heat and lane pairs, completed by individualLine or relayLine where a lane
 * has an entrant. The first failure ends the whole job, so later events get no file.
 */
#include "reports/StartListFiles.h"

#include <QDir>

#include <algorithm>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "report/PrintParameters.h"
#include "reports/ReportTextFile.h"
#include "reports/StartListText.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/ReferenceDate.h"

using namespace startlist;

namespace {

// Only the exact pair 1 and 999 counts as all heats. Two digits are a minimum and nothing is cut:
// 1 and 12 give "01-12", 5 and 999 give "05-999".
QString heatPart(qint32 first, qint32 last) {
    if (first == 1 && last == 999) return QStringLiteral("00");
    return QStringLiteral("%1-%2").arg(first, 2, 10, QLatin1Char('0')).arg(last, 2, 10, QLatin1Char('0'));
}

// A status other than 0 puts the mark in the time column. Otherwise the round decides between the
// entry time and the previous round's time.
QString timeOrMark(const Event& event, const Entrant& x) {
    if (!isNormalStatus(x.status)) return textfield::safeField(x.statusMark);
    const QVariant time = usesEntryTime(event.roundKind) ? x.entryTime : x.previousTime;
    const QString t = time.isNull() ? QStringLiteral("99:99.99") : time.toString().trimmed();
    // The trimmed text serves only for the comparison. A Null time and a stored "99:99.99" both go
    // out as a null value, while a real time is passed on as it was stored.
    return textfield::safeField(t == QStringLiteral("99:99.99") ? QVariant() : time);
}

QString individualLine(const Event& event, const GameSetting& gs, const QDate& ref, const Entrant& x) {
    QString line = textfield::safeField(gs.団体名 == 1 ? x.body1 : x.region1);
    line += textfield::safeField(vbTrim(vbCStr(x.name))) + textfield::safeField(vbTrim(vbCStr(x.kana)));
    int slot = x.mainAffiliation.isNull() ? 0 : x.mainAffiliation.toInt();
    // Slot 4 refers to the slot set for the meet, so it is replaced before the range test. Slots 1
    // to 3 then read array places 0 to 2. Any other slot, Null included, still adds both fields as
    // empty texts, which keeps the later columns in place.
    if (slot == 4) slot = gs.選手使用所属;
    const bool hasSlot = slot >= 1 && slot <= 3;
    line += textfield::safeField(hasSlot ? vbTrim(vbCStr(x.affiliations[slot - 1])) : QString());
    line += textfield::safeField(hasSlot ? vbTrim(vbCStr(x.affiliationKana[slot - 1])) : QString());
    // An age that can't be worked out (no valid birth date) is left empty.
    line += textfield::safeField(gs.学校 == 3 ? ageText(x.birth, ref) : vbCStr(x.schoolShort) + vbCStr(x.grade));
    line += textfield::safeField(x.spare) + timeOrMark(event, x);
    return line;
}

QString relayLine(const Event& event, const GameSetting& gs, const QDate& ref, const Entrant& x, LegSwimmers& legs) {
    QString line = textfield::safeField(gs.団体名 == 1 ? x.body2 : x.region2);
    line += textfield::safeField(vbTrim(vbCStr(x.teamName))) + textfield::safeField(vbTrim(vbCStr(x.teamKana)));
    line += textfield::safeField(teamSchoolField(gs.学校, x.legs, x.teamSchool, ref));
    std::vector<qint32> named;
    // All four legs add their fields, filled or not. A swimmer number is written out only at its
    // first leg: numbers 11, 12, 11 and Null fill legs 1 and 2 and leave legs 3 and 4 empty.
    for (int n = 0; n < 4; ++n) {
        const qint32 number = x.legs[n].isNull() ? 0 : x.legs[n].toInt();
        const LegSwimmer* s = number != 0 && std::find(named.begin(), named.end(), number) == named.end()
                                  ? legs.find(number)
                                  : nullptr;
        if (!s) {
            // These commas take the place of the leg's name, kana and school or age, so the spare
            // and time fields stay in the same column for every team.
            line += QStringLiteral(",,,");
            continue;
        }
        named.push_back(number);
        line += textfield::safeField(vbTrim(vbCStr(s->name))) + textfield::safeField(vbTrim(vbCStr(s->kana)));
        if (gs.学校 == 3)
            line += textfield::safeField(ageText(s->birth, ref));
        else
            line += textfield::safeField(s->schoolShort.isNull() ? QString()
                                                                 : vbCStr(s->schoolShort) + vbCStr(s->grade));
    }
    line += textfield::safeField(x.spare) + timeOrMark(event, x);
    return line;
}

CsvEventRow headerRow(const Event& e) {
    return {e.printNo, e.eventNo, e.sex, e.stroke, e.distance, e.round, e.className, e.classNo,
            e.relay ? QVariant(2) : QVariant(1)};
}

}  // namespace

// The event number is padded to three digits only when there is no suffix. Three digits are a
// minimum, so event 1234 with heats 3 to 7 gives "S1234-03-07.txt".
QString startListFileName(qint32 eventNumber, qint32 firstHeat, qint32 lastHeat, int suffix) {
    if (suffix == 0)
        return QStringLiteral("S%1-%2.txt").arg(eventNumber, 3, 10, QLatin1Char('0')).arg(heatPart(firstHeat, lastHeat));
    return QStringLiteral("S%1-%2-%3.txt").arg(eventNumber).arg(heatPart(firstHeat, lastHeat)).arg(suffix);
}

QStringList startListFileLines(const Event& event, const GameSetting& gs, qint32 firstHeat, qint32 lastHeat) {
    QStringList lines = subCsvHeader(headerRow(event), gs, CsvHeaderChoices{});
    const qint32 heats = event.heatCount.isNull() ? 0 : event.heatCount.toInt();
    // A range that starts after the event's last heat leaves a file with the header alone. A Null
    // heat count is taken as 0 and ends here for any first heat from 1.
    if (firstHeat > heats) return lines;
    const QDate ref = meetReferenceDate(gs);
    LegSwimmers legs;
    // The range is cut to the heats that exist, so 1 to 999 with 6 heats stops at 6.
    for (qint32 heat = firstHeat; heat <= std::min(lastHeat, heats); ++heat) {
        const std::vector<const Entrant*> rows = event.heatRows(heat, 1);
        // If two rows carry the same lane number, the later one is written. Rows with a lane
        // number above event.lanes match no lane and do not appear in the file.
        for (int lane = 1; lane <= event.lanes; ++lane) {
            // Rows are matched to lanes by their lane number; a lane without a row
            // holds only its heat and lane.
            const Entrant* row = nullptr;
            for (const Entrant* r : rows)
                if (r->lane == lane) row = r;
            QString line = QString::number(heat) + QLatin1Char(',') + QString::number(lane) + QLatin1Char(',');
            if (row) line += event.relay ? relayLine(event, gs, ref, *row, legs) : individualLine(event, gs, ref, *row);
            lines << line;
        }
    }
    return lines;
}

bool writeStartListFiles(const QString& folder, const std::vector<qint32>& uids, qint32 first, qint32 last) {
    const QString procName = QStringLiteral("RptCsv01");
    // The files' names count as chosen as the job starts.
    ChosenFolder dir(folder);
    return runTrapped(procName, [&]() -> bool {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        const std::vector<Event> events = readEvents(uids, gs);
        for (const Event& e : events) {
            // A Null number becomes 0, so several events without a number ask for the same base
            // name and only the suffix tells their files apart.
            const QVariant number = gs.印刷用競技番号 == 1 ? e.printNo : e.eventNo;
            const qint32 no = number.isNull() ? 0 : number.toInt();
            const std::optional<ChosenFileName> name =
                freeFileName(dir, [&](int suffix) { return startListFileName(no, first, last, suffix); }, 98);
            if (!name) {
                MsgBox(QStringLiteral("重複しているファイル名を変更してください"), vbInformation);
                return false;
            }
            if (!writeReportLines(*name, startListFileLines(e, gs, first, last), procName)) return false;
        }
        return true;
    });
}

bool RptCsv01(const QString& folder) {
    const std::vector<qint32> uids = chosenUids(QString());
    if (uids.empty()) return false;
    // Zero or less means that no limit was given. With neither limit given the range is 1 to 999,
    // the pair for which heatPart returns "00".
    const qint32 first = glPrtPara[1] <= 0 ? 1 : glPrtPara[1];
    const qint32 last = glPrtPara[2] <= 0 ? 999 : glPrtPara[2];
    return writeStartListFiles(folder, uids, first, last);
}
