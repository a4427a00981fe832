/*
 * Turns the options of the competition print dialog into the parameters of one report.
 * funSetPrintPara is the entry point: it copies the base parameters, branches on the tab and lets
 * helpers fill in the values of the more involved tabs. The heat checks also write tidied, emptied
 * or reset box texts back into the options, even when they refuse. The database is read only to
 * test that a heat exists and whether the meet uses classes.
 */
#include "report/CompetitionPrintChoice.h"

#include <QRegularExpression>
#include <QVariantList>

#include "common/MsgBox.h"
#include "platform/text/TypedNumber.h"
#include "platform/db/MeetConnection.h"
#include "shell/IProgrammeList.h"

namespace {

const QString kWarningTitle = QStringLiteral("[Warning]");

// The whole number of a heat text: one or two digits, read as a typed number is.
std::optional<int> heatDigits(const QString& text) {
    // At most two digits may pass, so toInt cannot overflow. "0" and "00" pass too, so each caller
    // has to deal with zero itself.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    const QString narrow = typedNumberText(text);
    if (!digits.match(narrow).hasMatch()) return std::nullopt;
    return narrow.toInt();
}

// The start heat of a continuous programme-form sheet: 0 for the first heat of each
// event; a box that holds no heat is emptied.
qint16 startHeat(ProgrammeFormOptions& form) {
    // Without the option the box text is neither read nor emptied.
    if (!form.startHeatGiven) return 0;
    const std::optional<int> heat = parseHeat(form.startHeat);
    if (!heat) {
        form.startHeat.clear();
        return 0;
    }
    return qint16(*heat);
}

// Shared by both programme-form tabs. Each branch sets only its own switches: giTeamPrint keeps
// its base value for a continuous sheet, giPrtSwitch and giStartKumi keep theirs for a per-event
// one.
void setProgrammeForm(ProgrammeFormOptions& form, const QString& perEvent, const QString& continuous,
                      bool resultsTab, PrintParameters& params) {
    if (form.continuous()) {
        params.gsRptID = continuous;
        // Method 2 gives -1 and method 1 gives 0; below, method 3 gives 1 and method 0 gives 2.
        params.giPrtSwitch = form.printMethod == 2 ? -1 : 0;
        params.giStartKumi = startHeat(form);
    } else {
        params.gsRptID = perEvent;
        params.giTeamPrint = form.printMethod == 3 ? 1 : 2;
    }
    params.glPrtPara[0] = form.heatsPerPage;
    params.glPrtPara[1] = form.eventFont;
    params.glPrtPara[2] = form.nameFont;
    params.glPrtPara[3] = form.outerFrame ? 1 : 0;
    // The results tab knows two name forms, so any value but 1 becomes 2; the start tab passes its
    // value on unchanged.
    params.giNamePrint = qint16(resultsTab ? (form.namePrint == 1 ? 1 : 2) : form.namePrint);
}

}  // namespace

std::optional<int> parseHeat(const QString& text) {
    const std::optional<int> heat = heatDigits(text);
    if (!heat || *heat < 1 || *heat > 99) return std::nullopt;
    return heat;
}

KyogiCheck funCheckKumiRange(KyogiPrintOptions& options, PrintParameters& params) {
    // These defaults stand when all heats are chosen or a box is empty: "5" with an empty last box
    // gives 5 to 999.
    int first = 1;
    int last = 999;
    bool unreadable = false;
    if (!options.allHeatsStart) {
        // An empty box takes the first or the last heat; a box that holds no heat number
        // is refused below.
        const auto read = [&unreadable](QString& box, int& heat) {
            // Blank has to be tested first, because heatDigits returns nothing for an empty text
            // as well and the box would then be refused.
            if (readTypedNumber(box).blank()) {
                box.clear();
            } else if (const auto n = heatDigits(box)) {
                heat = *n;
            } else {
                unreadable = true;
            }
        };
        read(options.firstHeat, first);
        read(options.lastHeat, last);
    }
    QString refusal;
    // An unreadable box leaves its default in place, so the numbers alone would look valid; the
    // flag is what refuses it. "0" is readable and is caught by the comparison.
    if (unreadable || first <= 0 || last <= 0)
        refusal = QStringLiteral("正しく組を指定してください。");
    else if (last < first) refusal = QStringLiteral("組は開始組≦終了組になるように入力してください。");
    if (refusal.isEmpty()) {
        params.glPrtPara[1] = first;
        params.glPrtPara[2] = last;
        return {true, false};
    }
    MsgBox(refusal, vbOKOnly, kWarningTitle);
    // The focus goes to the first box whichever of the two was wrong.
    return {false, true};
}

bool funKumiExists(int heat, const IProgrammeList* list) {
    if (!list) return false;
    // The leading Null keeps the list valid SQL when no event is selected; it matches no row, so
    // the answer is then false. Two events give "Null,?,?".
    QString inList = QStringLiteral("Null");
    // The heat is bound first because its placeholder comes before those of the events.
    QVariantList params{heat};
    for (const ProgrammeListEvent& event : list->selectedEvents()) {
        inList += QStringLiteral(",?");
        params << event.uid();
    }
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT UID FROM 記録マスター WHERE 記録マスター.組 = ? AND 記録マスター.UID In (") + inList +
            QStringLiteral(") LIMIT 1"),
        params, dbOpenSnapshot);
    return !rs.Eof();
}

KyogiCheck funCheckKumi(KyogiPrintOptions& options, PrintParameters& params, const IProgrammeList* list) {
    if (options.allHeatsResult) {
        // "0" stands for all heats, which is why a typed 0 is refused further down.
        params.gsPrtKumi = QStringLiteral("0");
        return {true, false};
    }
    const std::optional<int> heat = heatDigits(options.heat);
    if (!heat) {
        MsgBox(QStringLiteral("組数には数字を入力して下さい。"), vbOKOnly);
        // An empty box ends here too and is reset to 1; a heat that is merely not found keeps its
        // text.
        options.heat = QStringLiteral("1");
        return {false, false};
    }
    options.heat = typedNumberText(options.heat);
    if (*heat < 1 || !funKumiExists(*heat, list)) {
        MsgBox(QStringLiteral("組") + options.heat + QStringLiteral("は印刷出来ませんでした"), vbOKOnly);
        return {false, false};
    }
    params.gsPrtKumi = options.heat;
    return {true, false};
}

bool funSetSyumokuPara(const KyogiPrintOptions& options, PrintParameters& params) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT クラス分け FROM 大会設定"), dbOpenSnapshot);
    if (rs.Eof()) return false;
    const bool useClasses = rs.Fields(0).Value().toBool();
    // Cleared first, so that a meet without classes passes on neither the base's list nor the
    // dialog's selection. With classes 3 and 5 chosen the count is 2 and the list "3,5".
    params.giClassListCount = 0;
    params.gsClassList.clear();
    if (useClasses) {
        QStringList numbers;
        for (int classNo : options.classes) numbers << QString::number(classNo);
        params.giClassListCount = qint16(numbers.size());
        params.gsClassList = numbers.join(u',');
    }
    params.giBirthPrint = qint16(options.birthPrint);
    params.gsRptID = options.laps ? QStringLiteral("Rpt030504") : QStringLiteral("Rpt030501");
    params.giLapPrint = options.laps ? 1 : 2;
    params.giSexFilter = qint16(options.sexFilter);
    return true;
}

std::optional<PrintParameters> funSetPrintPara(KyogiPrintOptions& options, const PrintParameters& base,
                                               const IProgrammeList* list, KyogiCheck* check) {
    // Working on a copy leaves the caller's base untouched when a check refuses.
    PrintParameters params = base;
    params.gsRptID.clear();
    params.gsFontName1 = QStringLiteral("ＭＳ ゴシック");
    params.gsFontName2 = QStringLiteral("ＭＳ ゴシック");
    params.giCountOnly = 0;
    KyogiCheck result{true, false};
    switch (options.tab) {
    case kTabProgrammeStart:
        setProgrammeForm(options.programmeStart, QStringLiteral("Rpt030101"), QStringLiteral("Rpt030102"), false, params);
        break;
    case kTabStartList:
        params.gsRptID = QStringLiteral("Rpt030200");
        result = funCheckKumiRange(options, params);
        break;
    case kTabHeatResults:
        params.gsRptID = QStringLiteral("Rpt030502");
        params.glPrtPara[0] = 1;
        result = funCheckKumi(options, params, list);
        break;
    case kTabEventResults:
        result.ok = funSetSyumokuPara(options, params);
        break;
    case kTabProgrammeResults:
        setProgrammeForm(options.programmeResults, QStringLiteral("Rpt030601"), QStringLiteral("Rpt030602"), true,
                         params);
        break;
    case kTabNewRecords:
        params.gsRptID = QStringLiteral("Rpt030503");
        break;
    case kTabParticipants:
        params.gsRptID = QStringLiteral("Rpt030300");
        params.glPrtPara[0] = options.participants;
        params.glPrtPara[1] = options.relayTarget;
        params.glPrtPara[2] = options.allEventsList;
        break;
    case kTabDeckSeeding:
        params.gsRptID = QStringLiteral("Rpt030400");
        params.giPrtSwitch = options.plurality ? -1 : 0;
        params.giMultiClassOrder = qint16(options.pluralityOrder + 1);
        params.giSexOrder = qint16(options.sexOrder);
        // Position 0 is unused: the classes stand at 1 to giDeckClassCount.
        params.giDeckClass.assign(1, 0);
        for (int classNo : options.deckClasses) params.giDeckClass.push_back(qint16(classNo));
        // The count leaves out the unused position 0: classes 4 and 7 give the list 0, 4, 7 and a
        // count of 2.
        params.giDeckClassCount = qint16(options.deckClasses.size());
        if (options.plurality && options.deckClasses.isEmpty()) {
            MsgBox(QStringLiteral("複数ｸﾗｽ指定を行う場合は、ｸﾗｽを１つ以上は指定してください。"), vbOKOnly, kWarningTitle);
            result.ok = false;
        }
        break;
    default:
        result.ok = false;
        break;
    }
    // Filled in before the return below, so the dialog learns of a refusal and where the focus
    // goes.
    if (check) *check = result;
    if (!result.ok) return std::nullopt;
    return params;
}
