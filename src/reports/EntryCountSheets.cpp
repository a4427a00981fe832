/*
 * Lays out the entry counts as printed sheets. A maker function reads the settings, composes the
 * captions and turns the count lines into tab-joined strings, all kept in a CountPlan; the plan's
 * drawPage then draws a page from those strings alone. Captions and lines go through the same
 * expandTabs with the same field widths, which is what keeps them in common columns. runCountSheet
 * passes the chosen maker to the shared report runner and turns exceptions into an error box.
 */
#include "reports/EntryCountSheets.h"

#include <QStringList>

#include <vector>

#include "common/Cp932.h"
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/print/ReportTarget.h"
#include "reports/EnteredEventKeys.h"
#include "reports/EntryCounts.h"
#include "reports/ParticipantColumns.h"
#include "reports/ParticipantEntrants.h"
#include "reports/PlannedReport.h"
#include "meet/GameSetting.h"

using namespace participants;

namespace {

const QString kProcName = QStringLiteral("funRpt030300ALL");
const QString kNotFoundName = QStringLiteral("funRpt030300");
constexpr int kLinesPerPage = 50;

QString padded(const QString& caption, int mode, int width) { return funFieldValue(caption, mode, width).toString(); }

// A count sheet laid out: its heading and its lines.
struct CountPlan {
    bool meetLines = false;
    QString meetName1, meetName2, venue, font1, font2;
    QString title;
    QString captions;
    std::vector<QString> lines;

    // Rounds up: 50 lines give 1 page, 51 give 2, and an empty list gives 0.
    qint32 pageCount() const { return static_cast<qint32>((lines.size() + kLinesPerPage - 1) / kLinesPerPage); }

    void drawPage(ReportTarget& t, qint32 page) const {
        heading(t, page);
        t.setFontName(font2);
        t.setFontSize(10);
        t.setDrawWidth(1);
        t.setDrawStyle(DrawStyle::Solid);
        // Pages count from 1, so page 2 starts at index 50.
        const size_t first = static_cast<size_t>(page - 1) * kLinesPerPage;
        for (size_t n = first; n < lines.size() && n < first + kLinesPerPage; ++n) {
            // The first line stands at 64 and the fiftieth at 260, which keeps a full page above
            // the footer at 268.
            const double y = 60 + 4.0 * static_cast<double>(n - first + 1);
            t.textAt(30, y, expandTabs(lines[n]));
            // n runs over the whole list, but as a page holds a multiple of ten lines the rules
            // fall at the same heights on each page. The first is drawn at 103.6, under the line
            // at 100.
            if ((n + 1) % 10 == 0) t.line(15, y + 3.6, 190, 0);
        }
    }

    void heading(ReportTarget& t, qint32 page) const {
        t.setFontName(font1);
        t.setFontBold(false);
        t.setFontSize(10);
        if (meetLines) {
            t.textAt(21, 15, meetName1);
            t.textAt(21, 19, meetName2);
            t.textAt(21, 23, venue);
        }
        t.setFontSize(20);
        t.textAt(79, 30, title);
        t.setFontSize(9);
        t.textAt(185, 19, QStringLiteral("Page") + rightIn(page, 4));
        t.setDrawStyle(DrawStyle::Solid);
        // The upper rule of the caption band is thick; the width goes back to 1 before the lower
        // one.
        t.setDrawWidth(4);
        t.line(15, 54, 190, 0);
        t.setDrawWidth(1);
        t.line(15, 60, 190, 0);
        t.setFontSize(10);
        t.textAt(30, 56, expandTabs(captions));
        SubDrawFOT(t, 15, 268, 190, 134);
    }
};

// The meet lines and fonts of a count sheet.
bool startPlan(CountPlan& plan, GameSetting& gs, const QString& title) {
    // Must run before anything else uses gs: the makers read the class switch and the affiliation
    // slot from it afterwards. On failure the plan stays untouched.
    if (!funGetGameSetting(gs)) return false;
    plan.meetLines = gs.大会名印刷 == 1;
    plan.meetName1 = vbRTrim(gs.大会名1);
    plan.meetName2 = vbRTrim(gs.大会名2);
    plan.venue = vbTrim(gs.開催地) + QStringLiteral("  ") + vbTrim(gs.sKaijo);
    plan.font1 = gsFontName1;
    plan.font2 = gsFontName2;
    plan.title = title;
    return true;
}

void addLines(CountPlan& plan, const std::vector<CountLine>& lines, bool withEventNumber, bool useClasses) {
    for (const CountLine& line : lines)
        plan.lines.push_back(QStringLiteral("   ") +
                             countFields(line, withEventNumber, useClasses, false).join(u'\t'));
}

// Padded to 20 places like the class names themselves. Without classes the tab goes too, so that
// the count caption moves left together with the counts.
QString classCaption(bool useClasses) {
    return useClasses ? padded(QStringLiteral("クラス"), 2, 20) + u'\t' : QString();
}

PlanEnd makeKeyCounts(CountPlan& plan) {
    GameSetting gs;
    if (!startPlan(plan, gs, QStringLiteral("エントリー人数一覧"))) return PlanEnd::NoSettings;
    // The widths 14 and 5 repeat those of countFields. Traced with stops of 8: the sex caption
    // ends at place 7, the stroke starts at 8 and ends at 22, the distance takes 24 to 29, and the
    // next column starts at 32.
    plan.captions = QStringLiteral("   性別\t") + padded(QStringLiteral("種目"), 2, 14) + u'\t' +
                    padded(QStringLiteral("距離"), 4, 5) + u'\t' + classCaption(gs.クラス分け) +
                    QStringLiteral("エントリー数");
    const EnteredKeyLists keys = funOpenEntryKeyLists(gs.クラス分け);
    Entrants entrants(gs.団体名);
    addLines(plan, keyCountLines(keys, entrants, gs.クラス分け), false, gs.クラス分け);
    return PlanEnd::Made;
}

PlanEnd makeOrderCounts(CountPlan& plan) {
    GameSetting gs;
    if (!startPlan(plan, gs, QStringLiteral("競技順エントリー人数一覧"))) return PlanEnd::NoSettings;
    plan.captions = QStringLiteral("   競技番号\t") + padded(QStringLiteral("性別"), 2, 5) + u'\t' +
                    padded(QStringLiteral("種目"), 2, 14) + u'\t' + padded(QStringLiteral("距離"), 4, 5) + u'\t' +
                    classCaption(gs.クラス分け) + QStringLiteral("エントリー数");
    const EnteredKeyLists keys = funOpenEntryKeyLists(gs.クラス分け);
    Entrants entrants(gs.団体名);
    // Fills the work table that readProgramWorkTable reads on the next line; the order of the two
    // calls matters.
    buildProgramWorkTable(keys, entrants, gs.クラス分け);
    addLines(plan, readProgramWorkTable(), true, gs.クラス分け);
    return PlanEnd::Made;
}

qint32 runCountSheet(ReportTarget& target, qint32& firstPage, qint32& lastPage, const QString& jobKey,
                     PlanEnd (*make)(CountPlan&)) {
    // A database error is shown with its own number, another standard exception with number 0.
    // Both end in -1, so neither passes on to the caller.
    try {
        return runPlannedReport<CountPlan>(target, firstPage, lastPage, jobKey, kNotFoundName, make);
    } catch (const DbError& e) {
        showTrappedError(kProcName, e.number(), e.description());
    } catch (const std::exception& e) {
        showTrappedError(kProcName, 0, QString::fromLocal8Bit(e.what()));
    }
    return -1;
}

}  // namespace

QString expandTabs(const QString& text, int stop) {
    QString out;
    int place = 0;
    for (const QChar c : text) {
        if (c == u'\t') {
            // A tab gives at least one blank: at place 7 it adds 1, at place 8 it adds a full 8.
            // The stop must not be 0, as it is the divisor.
            const int blanks = stop - place % stop;
            out += QString(blanks, u' ');
            place += blanks;
        } else {
            out += c;
            // Places are counted in CP932 bytes, not characters, so a kanji moves the place by 2
            // and a half-width katakana by 1.
            place += static_cast<int>(cp932::byteLength(QString(c)));
        }
    }
    return out;
}

qint32 funRpt030300ALLCount(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runCountSheet(target, firstPage, lastPage, QStringLiteral("funRpt030300ALLCount"), makeKeyCounts);
}

qint32 funRpt030300ALLOrder(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runCountSheet(target, firstPage, lastPage, QStringLiteral("funRpt030300ALLOrder"), makeOrderCounts);
}
