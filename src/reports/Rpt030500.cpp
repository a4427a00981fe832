/*
 * Gathers the entries of the ticked affiliations into an AffiliationPlan and draws its pages,
 * swimmer sheets first and relay teams after them. readPlan makes the screen show one affiliation
 * at a time, takes from it which swimmers and teams to print, and in which order, and fetches
 * their details from the tables. The pages are worked out once everything is collected. drawPage
 * then needs only the plan and decides by the page number which of the two parts it is in.
 */
#include "reports/Rpt030500.h"

#include <QApplication>
#include <QDate>
#include <exception>

#include "common/CodeTables.h"
#include "common/AgesAndClasses.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "meet/StoredDate.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/AffiliationEntrySource.h"
#include "report/ListGridSource.h"
#include "report/ColumnFit.h"
#include "report/PageWindow.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/EntrySheet.h"
#include "reports/PlannedReport.h"
#include "setup/BusyPointer.h"
#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"
#include "meet/SwimmerAge.h"

namespace {

const QString kProcedure = QStringLiteral("funRpt030500");
// The first row's base is 60, so the 37th has 60 + 36 * 6 = 276 and its bottom rule lies at 284,
// above the 290 handed to SubDrawFOT.
constexpr int kTeamsPerPage = 37;
constexpr double kTeamPitch = 6;
constexpr double kFontSize = 11;

// A relay team with its fields already turned into text, apart from the two numbers, which
// drawTeamRow formats.
struct TeamRow {
    qint32 affiliation = 0;
    qint32 number = 0;
    QString sex;
    QString name;
    QString kana;
    QString body;
    QString school;
    QString mark;  // "○" (with the class), "" for a stroke without a column
    // Set only together with mark, and read only when mark is not empty.
    double markX = 0;
    QString distance;
    QString time;
};

// sheetPageList holds, for each page, indexes into sheets, so sheets must not change after the
// list is made. Page numbers run through both parts: team pages follow directly on the last sheet
// page.
struct AffiliationPlan {
    bool classes = false;
    std::vector<SwimmerSheet> sheets;
    std::vector<std::vector<size_t>> sheetPageList;
    std::vector<TeamRow> teams;
    qint32 teamPages() const { return pagesOfRows(qint64(teams.size()), kTeamsPerPage); }
    qint32 pageCount() const { return qint32(sheetPageList.size()) + teamPages(); }
    void drawPage(ReportTarget& target, qint32 page) const;
};

// Cuts plain and full-width blanks from the end only; leading ones stay. Null gives an empty text.
QString rtrimmed(const QVariant& v) {
    QString s = v.isNull() ? QString() : v.toString();
    while (s.endsWith(u' ') || s.endsWith(u'\u3000')) s.chop(1);
    return s;
}

// The swimmers of an affiliation (所属１) by number, as the sheet prints them.
QHash<qint32, SwimmerSheet> affiliationSheets(qint32 affiliation, const GameSetting& gs, const QDate& reference,
                                              const QHash<QString, QString>& shortForms) {
    // The slot decides only which affiliation name and kana are printed; a setting outside 1 to 3
    // falls back to 1. The swimmers themselves are always picked by 所属１, whatever the slot.
    const int slot = gs.選手使用所属 >= 1 && gs.選手使用所属 <= 3 ? gs.選手使用所属 : 1;
    // The column names end in a full-width digit, so slot 2 gives 所属名称２.
    const QString slotName = QStringLiteral("所属名称%1").arg(QChar(u'１' + (slot - 1)));
    QHash<qint32, SwimmerSheet> sheets;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 所属１ = ?"), {affiliation},
                                         dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        SwimmerSheet s;
        s.number = rs.value(QStringLiteral("選手番号")).toInt();
        s.fedCode = rs.value(QStringLiteral("日水連コード")).toString();
        s.name = rtrimmed(rs.value(QStringLiteral("氏名")));
        s.affName = rtrimmed(rs.value(slotName));
        const QString school = rtrimmed(rs.value(QStringLiteral("学校")));
        // The grade is printed only together with a school; without one the text stays empty.
        if (!school.isEmpty())
            s.school = sheetSchoolText(shortForms, school, rs.value(QStringLiteral("学年")).toString());
        s.newFedCode = rtrimmed(rs.value(QStringLiteral("新日水連コード")));
        s.kana = rtrimmed(rs.value(QStringLiteral("カナ")));
        s.affKana = rtrimmed(rs.value(slotName + QStringLiteral("カナ")));
        if (const auto age = swimmerAge(rs.value(QStringLiteral("生年月日")).toString(), reference))
            s.age = ReportTarget::numberText(*age);
        // Keyed by swimmer number because readPlan looks swimmers up in the screen's order; the
        // hash itself keeps none.
        sheets.insert(s.number, std::move(s));
    }
    return sheets;
}

// The query of one relay team with the name of its body as the meet shows it (団体名:
// 1 the member body, 2 the regional body, both found by the team's 加盟団体番号).
QString teamQuery(qint16 bodyKind) {
    // Each form delivers a column called 団体名称, so readTeam can read the same fields whatever the
    // setting. The left joins keep a team whose body is not found; its name is then Null and
    // prints blank. The team number is the one bound parameter.
    QString body = QStringLiteral("'' AS 団体名称 FROM チームマスター t");
    if (bodyKind == 1)
        body = QStringLiteral("b.加盟団体名称 AS 団体名称 FROM チームマスター t"
                              " LEFT JOIN 加盟団体 b ON b.加盟団体番号 = t.加盟団体番号");
    else if (bodyKind == 2)
        body = QStringLiteral("b.団体名 AS 団体名称 FROM チームマスター t LEFT JOIN 団体 b ON b.団体番号 = t.加盟団体番号");
    return QStringLiteral("SELECT t.性別, t.チーム名, t.ヨミガナ, t.学校, t.種目, t.クラス番号, t.距離, t.エントリータイム, ") +
           body + QStringLiteral(" WHERE t.チーム番号 = ?");
}

void readTeam(qint32 affiliation, qint32 number, const QString& sql, bool classes, std::vector<TeamRow>& teams) {
    Recordset rs = gdbMain.OpenRecordset(sql, {number}, dbOpenForwardOnly);
    // A team number without a row is passed over, and no blank line is left for it.
    if (rs.Eof()) return;
    TeamRow t;
    t.affiliation = affiliation;
    t.number = number;
    t.sex = funMojiOut(QStringLiteral("性別"), rs.value(QStringLiteral("性別")));
    t.name = rs.value(QStringLiteral("チーム名")).toString().trimmed();
    t.kana = rs.value(QStringLiteral("ヨミガナ")).toString().trimmed();
    t.body = rtrimmed(rs.value(QStringLiteral("団体名称")));
    t.school = rs.value(QStringLiteral("学校")).toString().trimmed();
    const QString stroke = rs.value(QStringLiteral("種目")).toString().trimmed();
    if (stroke == u"リレー" || stroke == u"メドレーリレー") {
        // Each mark falls between the rules of its column: 149 between 146 and 158, 161 between
        // 158 and 170.
        t.markX = stroke == u"リレー" ? 149 : 161;
        const QVariant classNo = rs.value(QStringLiteral("クラス番号"));
        t.mark = QStringLiteral("○");
        // With classes in use, class 3 gives "○3"; a Null class or class 0 leaves the plain
        // circle.
        if (classes && !classNo.isNull() && classNo.toInt() != 0) t.mark += QString::number(classNo.toInt());
    }
    t.distance = rs.value(QStringLiteral("距離")).toString().trimmed();
    t.time = printedEntryTime(rs.value(QStringLiteral("エントリータイム")));
    teams.push_back(std::move(t));
}

// Everything the report prints, read once: the screen shows each ticked affiliation in
// turn (the last one stays shown) and gives its swimmers and teams. Failed when the
// screen could not show one.
PlanEnd readPlan(AffiliationPlan& plan, AffiliationEntrySource& source,
                 const std::vector<AffiliationEntrySource::Affiliation>& ticked, const GameSetting& gs) {
    plan.classes = gs.クラス分け;
    const QDate reference = meetReferenceDate(gs);
    // The entries and school short forms are read once ahead of the loop and serve all
    // affiliations.
    const QHash<qint32, std::vector<SheetEntry>> entries = individualEntries();
    const QHash<QString, QString> shortForms = schoolShortForms();
    const QString teamSql = teamQuery(gs.団体名);
    BusyPointer busy;
    for (const AffiliationEntrySource::Affiliation& a : ticked) {
        // This has to come before includedSwimmers and includedTeams, which answer for the
        // affiliation the screen shows. A refusal ends the whole report instead of skipping the
        // affiliation.
        if (!source.showAffiliation(a.row)) return PlanEnd::Failed;
        QHash<qint32, SwimmerSheet> sheets = affiliationSheets(a.number, gs, reference, shortForms);
        for (qint32 number : source.includedSwimmers()) {
            auto it = sheets.find(number);
            // A swimmer the screen lists but who was not read under this affiliation gets no
            // sheet.
            if (it == sheets.end()) continue;
            // value gives an empty list for a swimmer without entries, so the sheet is still
            // printed.
            it->entries = entries.value(number);
            // The hash is built anew for each affiliation, so its sheets can be moved out instead
            // of copied.
            plan.sheets.push_back(std::move(*it));
        }
        for (qint32 number : source.includedTeams()) readTeam(a.number, number, teamSql, plan.classes, plan.teams);
    }
    // Done after the loop, because the page lists refer to positions in the finished sheets.
    plan.sheetPageList = sheetPages(plan.sheets);
    return PlanEnd::Made;
}

// Draws the texts at base + 4 and the rules from base + 2 to base + 8. Since rows are 6 apart,
// each row's uprights start where the previous ones end, and the first, at 62, meet the lower edge
// of the header.
void drawTeamRow(ReportTarget& t, const TeamRow& row, double base) {
    const double y = base + 4;
    const auto put = [&](double x, double end, const QString& font, const QString& text) {
        t.setFontName(font);
        // Each text is fitted to the width from its start to the column's end, so a long name
        // cannot be given more room than its column has.
        t.textAt(x, y, fitColumn(text, end - x, kFontSize));
    };
    t.setFontSize(kFontSize);
    put(11, 21, gsFontName2, row.sex);
    put(22, 37, gsFontName1, funFormatAt(QString::number(row.affiliation), 4));
    put(38, 71, gsFontName2, row.name);
    put(72, 105, gsFontName2, row.kana);
    put(106, 122, gsFontName2, row.body);
    put(123, 135, gsFontName2, row.school);
    put(136, 145, gsFontName2, funFormatAt(QString::number(row.number), 4));
    if (!row.mark.isEmpty()) put(row.markX, row.markX + 9, gsFontName2, row.mark);
    put(173, 184, gsFontName2, row.distance);
    put(185, 204, gsFontName2, row.time);
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    for (double x : {10.0, 146.0, 158.0, 170.0, 185.0, 204.0}) t.line(x, base + 2, 0, 6);
    t.line(10, base + 8, 194, 0);
}

// "所属を選択してください", shown with the normal pointer even while the screen waits.
void askForAffiliation() {
    // Override cursors form a stack: the arrow covers a waiting pointer while the box is open, and
    // the restore takes off only the arrow. The two calls must stay paired.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    MsgBox(QStringLiteral("所属を選択してください"), vbInformation);
    QApplication::restoreOverrideCursor();
}

}  // namespace

// Draws the title box from 15 to 62 and hands the drawing over with the footer in place. The two
// relay names are written downwards, one character per line, with an upright bar for the long
// vowel, because their columns are only 12 wide.
qint32 funRpt020501HDR(ReportTarget& t, const QString& fontName, qint32 page) {
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 15, 194, 0);
    t.line(10, 15, 0, 47);
    t.line(204, 15, 0, 47);
    for (double x : {146.0, 158.0, 170.0, 185.0}) t.line(x, 32, 0, 30);
    t.setFontName(fontName);
    t.setFontSize(11);
    t.textAt(185, 17, QStringLiteral("Page"));
    t.textAt(195, 17, funFormatAt(QString::number(page), 4));
    t.setFontSize(20);
    t.textAt(70, 18, QStringLiteral("チームエントリー "));
    t.line(10, 32, 194, 0);
    t.line(10, 62, 194, 0);
    t.setFontSize(10);
    t.textAt(150, 33, QStringLiteral("リ"));
    t.textAt(161, 33, QStringLiteral("メ"));
    t.textAt(150, 37, QStringLiteral("レ"));
    t.textAt(161, 37, QStringLiteral("ド"));
    t.textAt(11, 41, QStringLiteral("性別"));
    t.textAt(20, 41, QStringLiteral("所属番号"));
    t.textAt(38, 41, QStringLiteral("チーム名"));
    t.textAt(72, 41, QStringLiteral("ﾖﾐｶﾞﾅ"));
    t.textAt(104, 41, QStringLiteral("加盟団体"));
    t.textAt(122, 41, QStringLiteral("学校"));
    t.textAt(134, 41, QStringLiteral("登録No"));
    t.textAt(151, 41, QStringLiteral("|"));
    t.textAt(161, 41, QStringLiteral("レ"));
    t.textAt(174, 41, QStringLiteral("距離"));
    t.textAt(187, 41, QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
    t.textAt(162, 45, QStringLiteral("|"));
    t.textAt(161, 49, QStringLiteral("リ"));
    t.textAt(161, 53, QStringLiteral("レ"));
    t.textAt(162, 57, QStringLiteral("|"));
    SubDrawFOT(t, 10, 290, 195, 135);
    return 57;
}

// Page numbers start at 1 and go into both headers unchanged, so the team pages continue the count
// of the sheets.
void AffiliationPlan::drawPage(ReportTarget& target, qint32 page) const {
    const qint32 sheetPageCount = qint32(sheetPageList.size());
    if (page <= sheetPageCount) {
        double top = funRpt020500HDR(target, gsFontName1, page, 0);
        // drawSwimmerSheet returns the height it used, which places the next sheet below it.
        for (size_t i : sheetPageList[size_t(page - 1)]) top += drawSwimmerSheet(target, top, sheets[i], classes);
        return;
    }
    const double base = funRpt020501HDR(target, gsFontName1, page) + 3;
    // With 5 sheet pages, page 7 is the second team page and starts at team (7 - 5 - 1) * 37 = 37,
    // counted from 0.
    const size_t first = size_t(page - sheetPageCount - 1) * kTeamsPerPage;
    for (size_t i = first; i < teams.size() && i < first + kTeamsPerPage; ++i)
        drawTeamRow(target, teams[i], base + kTeamPitch * double(i - first));
}

qint32 funRpt030500(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runTrapped(kProcedure, [&]() -> qint32 {
        return runPlannedReport<AffiliationPlan>(
            target, firstPage, lastPage, kAffiliationEntriesId, kProcedure, [](AffiliationPlan& plan) {
                GameSetting gs;
                if (!funGetGameSetting(gs)) return PlanEnd::NoSettings;
                AffiliationEntrySource* source = reportSourceAs<AffiliationEntrySource>();
                // Without a source screen the list is empty, so that case ends in the same message
                // as nothing ticked.
                const auto ticked = source ? source->tickedAffiliations() : std::vector<AffiliationEntrySource::Affiliation>{};
                if (ticked.empty()) {
                    askForAffiliation();
                    return PlanEnd::NoSettings;  // 0 pages after its own message
                }
                return readPlan(plan, *source, ticked, gs);
            });
    });
}
