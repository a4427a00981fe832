/*
 * Turns the programme dialog's choices into a report ID and its parameters. The day boxes can be
 * checked first through refusedDayBox, which reads them with the same function and defaults as the
 * later step, so both agree on what is readable. The cover option alone goes on to the database,
 * where day numbers become dates counted from the meet's first day.
 */
#include "report/ProgrammePrintChoice.h"

#include "platform/text/TypedNumber.h"
#include "platform/db/DbLayer.h"
#include "report/SharedPageProcedures.h"
#include "meet/StoredDate.h"

namespace {

// The meet day of a 大会設定 column as a date; an invalid date for one that is none.
QDate meetDay(const Recordset& settings, const QString& column) {
    return storedDate(settings.value(column).toString());
}

}  // namespace

std::optional<qint32> dayNumberOf(const QString& text, qint32 fallback) {
    const TypedNumber typed = readTypedNumber(text);
    // Blank is settled first, so an empty result is left to mean a box that cannot be read.
    if (typed.blank()) return fallback;
    return typed.whole();
}

std::optional<DayBoxRefusal> refusedDayBox(const ProgrammePrintChoice& choice) {
    if (choice.option != ProgrammePrintChoice::Cover) return std::nullopt;
    if (!dayNumberOf(choice.firstDayText, 1))
        return DayBoxRefusal{true, QStringLiteral("開始期間には数字を入力して下さい。")};
    if (!dayNumberOf(choice.lastDayText, 999))
        return DayBoxRefusal{false, QStringLiteral("終了期間には数字を入力して下さい。")};
    return std::nullopt;
}

std::optional<ChoiceError> applyProgrammePrintChoice(PrintParameters& params, const ProgrammePrintChoice& choice) {
    params.gsRptID = QStringLiteral("Rpt010200");
    if (choice.option != ProgrammePrintChoice::Cover) {
        // The list options share one report ID, and slot 4 tells them apart: 1 by number, 2 by
        // day.
        params.glPrtPara[4] = choice.option == ProgrammePrintChoice::ByNumber ? 1 : 2;
        return std::nullopt;
    }
    params.gsRptID = choice.sides ? QStringLiteral("Rpt010302") : QStringLiteral("Rpt010301");
    const std::optional<qint32> firstDay = dayNumberOf(choice.firstDayText, 1);
    const std::optional<qint32> lastDay = dayNumberOf(choice.lastDayText, 999);
    if (!firstDay || !lastDay) return ChoiceError{13, QStringLiteral("型が一致しません。")};
    // The slots keep the day numbers as read, 999 for a blank last day included; the cut to the
    // meet's end applies to gdtPeriod alone.
    params.glPrtPara[1] = *firstDay;
    params.glPrtPara[2] = *lastDay;
    QDate start, end;
    try {
        Recordset settings = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenForwardOnly, dbReadOnly);
        start = meetDay(settings, QStringLiteral("始期間"));
        end = meetDay(settings, QStringLiteral("終期間"));
    } catch (const DbError& e) {
        return ChoiceError{e.number(), e.description()};
    }
    if (!start.isValid() || !end.isValid()) return ChoiceError{13, QStringLiteral("型が一致しません。")};
    // Day 1 is the start itself, hence the minus 1. For a meet from 10 to 13 May, days 2 and 999
    // give 11 May and 13 May.
    params.gdtPeriod[0] = start.addDays(params.glPrtPara[1] - 1);
    params.gdtPeriod[1] = std::min(end, start.addDays(params.glPrtPara[2] - 1));
    return std::nullopt;
}
