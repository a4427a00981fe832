#include "report/ProgrammePrintChoice.h"

#include "common/NumericText.h"
#include "platform/db/DbLayer.h"
#include "report/SharedPageProcedures.h"

namespace {

// The meet day of a 大会設定 column as a date; an invalid date for one that is none.
QDate meetDay(const Recordset& settings, const QString& column) {
    return storedDayDate(settings.value(column).toString());
}

}  // namespace

qint32 dayNumberOf(const QString& text, qint32 fallback) {
    const std::optional<double> value = numericValue(text);
    if (!value) return fallback;
    return toInt32Rounded(*value).value_or(fallback);
}

std::optional<ChoiceError> applyProgrammePrintChoice(PrintParameters& params, const ProgrammePrintChoice& choice) {
    params.gsRptID = QStringLiteral("Rpt010200");
    if (choice.option != ProgrammePrintChoice::Cover) {
        params.glPrtPara[4] = choice.option == ProgrammePrintChoice::ByNumber ? 1 : 2;
        return std::nullopt;
    }
    params.gsRptID = choice.sides ? QStringLiteral("Rpt010302") : QStringLiteral("Rpt010301");
    params.glPrtPara[1] = dayNumberOf(choice.firstDayText, 1);
    params.glPrtPara[2] = dayNumberOf(choice.lastDayText, 999);
    QDate start, end;
    try {
        Recordset settings = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenForwardOnly, dbReadOnly);
        start = meetDay(settings, QStringLiteral("始期間"));
        end = meetDay(settings, QStringLiteral("終期間"));
    } catch (const DbError& e) {
        return ChoiceError{e.number(), e.description()};
    }
    if (!start.isValid() || !end.isValid()) return ChoiceError{13, QStringLiteral("型が一致しません。")};
    params.gdtPeriod[0] = start.addDays(params.glPrtPara[1] - 1);
    params.gdtPeriod[1] = std::min(end, start.addDays(params.glPrtPara[2] - 1));
    return std::nullopt;
}
