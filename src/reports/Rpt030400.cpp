/*
 * Builds the deck-seeding sheet in two stages: makeDeckPlan reads the settings, events and
 * entrants and turns them into finished text, then DeckPlan::drawPage draws one page from that
 * text without touching the database. The plan keeps the events in one list and the pages in
 * another, each page naming its event by index and the first entrant it shows. Paging and drawing
 * both take their sizes from DeckEvent::rowsPerPage and heatsPerPage, so the entrants on the left
 * and the heat blocks on the right cover the same heats. funRpt030400 ties the stages together
 * through runPlannedReport.
 */
#include "reports/Rpt030400.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

#include "common/BodyNames.h"
#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "meet/SwimmerAge.h"
#include "platform/db/DbError.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "reports/ParticipantColumns.h"
#include "reports/ParticipantEntrants.h"
#include "reports/ParticipantEvents.h"
#include "reports/PlannedReport.h"
#include "reports/StartListHeading.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"
#include "meet/LaneCounts.h"
#include "common/TrappedRun.h"

using namespace participants;

namespace {

const QString kProcName = QStringLiteral("funRpt030400");

// Null counts as 0, which lets the grade, sex and relay legs be compared or passed on without a
// Null test of their own.
qint32 number(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

// What a row of the list prints.
struct DeckRow {
    QString number;  // right-aligned in 4
    QString name;
    QString affiliation;
    QString school;  // x 77 (relay teams) or x 102 (swimmers)
};

// One event as it prints: heading texts, lane count and all its rows. The size methods depend on
// lanes, so lanes must be set before the event is cut into pages.
struct DeckEvent {
    QString eventNumber, sex, distance, stroke, round;
    std::optional<QString> className;
    bool relay = false;
    int lanes = 8;
    std::vector<DeckRow> rows;

    // With 8 lanes this gives 60 / 10 = 6 heats, so 48 rows, and blocks 40 high. With 10 lanes it
    // gives 5 heats, 50 rows and blocks 48 high. The blocks take at most 60 lines of 4, that is
    // 240, which from 30 down ends at 270, above the frame's bottom line at 290.
    int heatsPerPage() const { return deckHeatsPerPage(lanes); }
    int rowsPerPage() const { return heatsPerPage() * lanes; }
    double blockHeight() const { return 4.0 * (lanes + 2); }
};

// The event is an index into DeckPlan::events, so that list must not be reordered once pages
// exist. firstRow is a multiple of the lane count, because a page holds whole heats only.
struct DeckPage {
    int event = 0;
    int firstRow = 0;  // index of the page's first entrant in its event
};

// The deck tab's choices that select and order an event's entrants.
struct DeckChoices {
    bool severalClasses = false;      // 複数ｸﾗｽ指定 (only where the meet uses classes)
    std::vector<qint32> classes;      // the classes ticked
    bool classFirst = false;          // 優先順+ｴﾝﾄﾘｰﾀｲﾑ
    bool sexFirst = false;            // 優先順あり(性別順), for mixed events
};

// The short school types of mt1300 by school type, trailing blanks cut.
QHash<QString, QVariant> shortSchoolTypes() {
    QHash<QString, QVariant> types;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT sGaku, sGakuR FROM mt1300 ORDER BY iSort"),
                                         dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString key = vbRTrim(vbCStr(rs.value(QStringLiteral("sGaku"))));
        // If a type occurs twice, the row with the lowest iSort wins, since later ones are not
        // inserted.
        if (!types.contains(key)) types.insert(key, rs.value(QStringLiteral("sGakuR")));
    }
    return types;
}

// The affiliation stays empty for a team, and drawPage then prints nothing in that column. With
// school setting 3 the last column takes the figure funCalcYear_Team works out from the four legs,
// or stays blank when it gives none. With any other setting it is the school type, left out for
// 一般.
DeckRow teamRow(const Entrant& e, const GameSetting& gs, const QDate& reference) {
    DeckRow r;
    r.number = startlist::rightAligned(e.number, 4);
    r.name = funFieldValue(e.name, 2, 20).toString();
    if (!e.school.isNull()) {
        if (gs.学校 == 3) {
            if (const std::optional<qint16> sum = funCalcYear_Team(reference, number(e.legs[0]), number(e.legs[1]),
                                                                   number(e.legs[2]), number(e.legs[3])))
                r.school = u' ' + QString::number(*sum);
        } else if (vbTrim(e.school.toString()) != QStringLiteral("一般"))
            r.school = vbRTrim(funFieldValue(e.school, 2, 10).toString());
    }
    return r;
}

DeckRow swimmerRow(const Entrant& e, const GameSetting& gs, const QDate& reference,
                   const QHash<QString, QVariant>& schoolTypes) {
    DeckRow r;
    r.number = startlist::rightAligned(e.number, 4);
    r.name = funFieldValue(e.name, 2, 16).toString();
    // Only slots 1 to 3 name an affiliation; the array is 0-based, hence the minus 1. Any other
    // slot leaves the column blank.
    const int slot = funMainShozokuSlot(e.mainAffiliation, gs.選手使用所属);
    if (slot >= 1 && slot <= 3) r.affiliation = funFieldValue(e.affiliations[slot - 1], 2, 16).toString();
    const qint32 grade = number(e.grade);
    switch (gs.学校) {
    case 1: {
        const QVariant type = schoolTypes.value(vbRTrim(vbCStr(e.school)));
        // A school type without a short form leaves the column blank even when there is a grade. A
        // grade of 0 prints the type alone.
        if (!type.isNull()) r.school = type.toString() + (grade == 0 ? QString() : funToWide(QString::number(grade)));
        break;
    }
    case 2:
        if (grade != 0) r.school = QString::number(grade) + QStringLiteral("年");
        break;
    case 3: {
        const QString age = startlist::ageText(e.birth, reference);
        // Padding to three places keeps the units aligned: 9 gets two leading blanks, 12 gets one.
        if (!age.isEmpty()) r.school = age.rightJustified(3, u' ');
        break;
    }
    default:
        break;
    }
    return r;
}

// The entrants of an event in seeding order: by sex first (mixed events, when asked),
// by class first (several classes, when asked), then by entry time and number.
std::vector<const Entrant*> seededEntrants(Entrants& entrants, const ProgrammeEvent& e, bool relay, bool useClasses,
                                           const DeckChoices& c) {
    EntrantFilter f;
    // Sex 3 is the mixed event: the filter then accepts either sex, and only here can the
    // sex-first order apply.
    const bool mixed = number(e.sex) == 3;
    f.sex = e.sex;
    f.anySex = mixed;
    f.stroke = vbCStr(e.stroke);
    f.distance = vbCStr(e.distance);
    if (useClasses) {
        if (c.severalClasses) {
            f.classes = c.classes;
        } else {
            // An event without a class gets a list that is set but empty. That differs from
            // leaving the filter unset, which happens when the meet does not use classes.
            f.classes = std::vector<qint32>{};
            if (!e.classNo.isNull()) f.classes->push_back(e.classNo.toInt());
        }
    }
    std::vector<const Entrant*> rows = entrants.select(relay ? ListKind::Teams : ListKind::Swimmers, f);
    const bool bySex = mixed && c.sexFirst;
    const bool byClass = useClasses && c.severalClasses && c.classFirst;
    // A Null sorts before every value, as in the database.
    const auto rank = [](const QVariant& v) { return v.isNull() ? std::numeric_limits<qint64>::min() : v.toLongLong(); };
    // The sort must be stable: entrants equal in sex and class keep the order in which select
    // returned them. Sexes 2, 1, 2 become 1, 2, 2 with the two 2s still in their earlier order.
    // When both choices apply, sex decides before class.
    if (bySex || byClass)
        std::stable_sort(rows.begin(), rows.end(), [&](const Entrant* a, const Entrant* b) {
            if (bySex && rank(a->sex) != rank(b->sex)) return rank(a->sex) < rank(b->sex);
            if (byClass && rank(a->classNo) != rank(b->classNo)) return rank(a->classNo) < rank(b->classNo);
            return false;
        });
    return rows;
}

// The whole sheet laid out.
struct DeckPlan {
    QString font1, font2;
    qint16 school = 1;
    std::vector<DeckEvent> events;
    std::vector<DeckPage> pages;

    qint32 pageCount() const { return static_cast<qint32>(pages.size()); }
    void drawPage(ReportTarget& t, qint32 pageNo) const;

private:
    // Sets the font name only when it changes, and never the size or weight. heading sets those,
    // so it has to run before anything else on a page.
    void put(ReportTarget& t, const QString& font, double x, double y, const QString& text) const {
        if (text.isEmpty()) return;
        if (t.fontName() != font) t.setFontName(font);
        t.textAt(x, y, text);
    }
    void heading(ReportTarget& t, const DeckEvent& e, qint32 pageNo) const;
    void heatBlock(ReportTarget& t, const DeckEvent& e, int heat, int slot) const;
};

// Sets the pen and type for the whole page, then draws the frame and column titles. line takes a
// start point and an extent, not an end point: the sides start at 5 and run 285 down to the bottom
// line at 290.
void DeckPlan::heading(ReportTarget& t, const DeckEvent& e, qint32 pageNo) const {
    t.setFontName(font1);
    t.setFontBold(false);
    t.setFontSize(9);
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(5, 5, 200, 0);
    put(t, font2, 180, 9, QStringLiteral("Page") + rightIn(pageNo, 5));
    t.line(10, 13, 190, 0);
    put(t, font2, 14, 17, e.eventNumber);
    put(t, font2, 43, 17, e.sex);
    put(t, font2, 55, 17, e.distance);
    put(t, font1, 71, 17, e.stroke);
    put(t, font1, 105, 17, e.round);
    if (e.className) put(t, font1, 131, 17, *e.className);
    t.line(10, 21, 190, 0);
    put(t, font2, 18, 25, QStringLiteral("登録№"));
    if (e.relay) {
        put(t, font1, 35, 25, QStringLiteral("チーム名"));
        // The title has to follow what teamRow writes in this column: an age for setting 3,
        // otherwise the school type.
        if (school == 3)
            put(t, font1, 73, 25, QStringLiteral(" 年齢 "));
        else if (school != 4)
            put(t, font1, 77, 25, QStringLiteral("学種"));
    } else {
        put(t, font1, 35, 25, QStringLiteral("氏名"));
        put(t, font1, 68, 25, QStringLiteral("所属名"));
        if (school == 1 || school == 2) put(t, font1, 102, 25, QStringLiteral("学年"));
        if (school == 3) put(t, font1, 102, 25, QStringLiteral("年齢"));
    }
    t.line(5, 29, 200, 0);
    t.line(5, 290, 200, 0);
    t.line(5, 5, 0, 285);
    t.line(205, 5, 0, 285);
}

// heat is the number printed, counted through the event; slot is the place on this page, from 0.
// With 8 lanes, slot 2 starts at 30 + 2 * 40 = 110, its title stands at 114 and its lanes at 118
// to 146, clear of the next block at 150.
void DeckPlan::heatBlock(ReportTarget& t, const DeckEvent& e, int heat, int slot) const {
    const double top = 30 + slot * e.blockHeight();
    put(t, font2, e.relay ? 98 : 125, top + 4, QString::number(heat) + QStringLiteral("組"));
    put(t, font1, e.relay ? 155 : 166, top + 4,
        e.relay ? QStringLiteral("第一泳者　着順　時間") : QStringLiteral("着順　　時間"));
    static const QString relayTemplate = QStringLiteral("(　　・　　・　　・　　)   :  .          :  .");
    static const QString laneTemplate = QStringLiteral("(        )          :  .");
    for (int n = 1; n <= e.lanes; ++n) {
        const double y = top + 4 + 4.0 * n;
        put(t, font2, e.relay ? 88 : 116, y, rightIn(n, 2) + u'.');
        put(t, font1, e.relay ? 112 : 147, y, e.relay ? relayTemplate : laneTemplate);
        if (e.relay)
            t.line(87, top + 7 + 4.0 * n, 110, 0);
        else
            t.line(115, top + 7 + 4.0 * n, 83, 0);
    }
}

// pageNo counts from 1 and must not exceed pageCount, as the page is looked up without a check.
void DeckPlan::drawPage(ReportTarget& t, qint32 pageNo) const {
    const DeckPage& page = pages[pageNo - 1];
    const DeckEvent& e = events[page.event];
    heading(t, e, pageNo);
    // The last page of an event may be short, so the end is capped at the number of entrants.
    const int end = std::min<int>(static_cast<int>(e.rows.size()), page.firstRow + e.rowsPerPage());
    for (int j = page.firstRow; j < end; ++j) {
        const DeckRow& r = e.rows[j];
        const double y = 38 + 4.0 * (j - page.firstRow);
        // The number is the place within the event and runs on over its pages: with 8 lanes the
        // second page starts at 49.
        put(t, font2, 8, y, rightIn(j + 1, 4));
        put(t, font2, 18, y, r.number);
        put(t, font1, 35, y, r.name);
        put(t, font1, 68, y, r.affiliation);
        put(t, font1, e.relay ? 77 : 102, y, r.school);
        // The first entrant of a heat brings out its block, so a heat with a single entrant still
        // gets all its lanes. With 8 lanes, row 48 opens heat 7, and (7 - 1) % 6 puts it in slot 0
        // of the second page.
        if (j % e.lanes == 0) {
            const int heat = j / e.lanes + 1;
            heatBlock(t, e, heat, (heat - 1) % e.heatsPerPage());
        }
    }
}

DeckChoices deckChoices() {
    DeckChoices c;
    c.severalClasses = giPrtSwitch == -1;
    // The ticked classes start at index 1. The loop is held by both the count and the size of the
    // array, so a count that is too large reads nothing beyond the end.
    for (int i = 1; i <= giDeckClassCount && i < static_cast<int>(giDeckClass.size()); ++i)
        c.classes.push_back(giDeckClass[i]);
    c.classFirst = giMultiClassOrder == 2;
    c.sexFirst = giSexOrder == 1;
    return c;
}

// Fills the plan in the order readSelectedEvents returns the events. Without settings it stops
// before anything is added.
PlanEnd makeDeckPlan(DeckPlan& plan, const std::vector<qint32>& uids) {
    GameSetting gs;
    if (!funGetGameSetting(gs)) return PlanEnd::NoSettings;
    plan.font1 = gsFontName1;
    plan.font2 = gsFontName2;
    plan.school = gs.学校;
    const QDate reference = meetReferenceDate(gs);
    const DeckChoices choices = deckChoices();
    Entrants entrants(gs.団体名);
    QHash<QString, QVariant> schoolTypes;
    // Only setting 1 prints short school types, so the table is read only then.
    if (gs.学校 == 1) schoolTypes = shortSchoolTypes();
    for (const ProgrammeEvent& pe : readSelectedEvents(uids)) {
        DeckEvent e;
        e.eventNumber = startlist::eventNumberText(gs, pe.printNo, pe.eventNo);
        e.sex = funMojiOut(QStringLiteral("性別"), pe.sex);
        e.distance = vbCStr(pe.distance);
        e.stroke = vbCStr(pe.stroke);
        e.round = vbCStr(pe.round);
        if (gs.クラス分け) e.className = vbCStr(pe.className);
        e.relay = pe.relay();
        // The lane count has to be known before paging, and being at least 1 it keeps the page
        // step below from being 0.
        e.lanes = deckLaneCount(gs, e.round);
        for (const Entrant* x : seededEntrants(entrants, pe, e.relay, gs.クラス分け, choices))
            e.rows.push_back(e.relay ? teamRow(*x, gs, reference) : swimmerRow(*x, gs, reference, schoolTypes));
        // Taken before the event is appended, so it is the index the event will have.
        const int event = static_cast<int>(plan.events.size());
        // 100 entrants on 8 lanes give pages starting at rows 0, 48 and 96. An event without
        // entrants gets no page at all.
        for (int row = 0; row < static_cast<int>(e.rows.size()); row += e.rowsPerPage())
            plan.pages.push_back({event, row});
        plan.events.push_back(std::move(e));
    }
    return PlanEnd::Made;
}

}  // namespace

int deckLaneCount(const GameSetting& gs, const QString& round) {
    // The sheet is printed for these two rounds only; a page holds 1 to 10 lanes.
    const QString r = vbRTrim(round);
    const bool printed = r == QStringLiteral("予選") || r == QStringLiteral("タイム決勝");
    // The lower limit keeps drawPage from dividing by 0, and the upper one keeps at least 60 / 12
    // = 5 heats on a page.
    return std::clamp(printed ? roundLaneCount(gs, r) : 10, 1, 10);
}

qint32 funRpt030400(ReportTarget& target, qint32& firstPage, qint32& lastPage, const std::vector<qint32>& uids) {
    return runTrapped(kProcName, [&]() -> qint32 {
        // The key carries the print choices as well as the events, so a different class or order
        // choice gives a different key. Classes are marked with a c to keep them apart from UIDs:
        // class 5 with event 12 reads c5|12, while events 5 and 12 read 5|12.
        QStringList key{kProcName, QString::number(giPrtSwitch), QString::number(giMultiClassOrder),
                        QString::number(giSexOrder)};
        for (int i = 1; i <= giDeckClassCount && i < static_cast<int>(giDeckClass.size()); ++i)
            key << QStringLiteral("c%1").arg(giDeckClass[i]);
        for (qint32 uid : uids) key << QString::number(uid);
        return runPlannedReport<DeckPlan>(target, firstPage, lastPage, key.join(u'|'), kProcName,
                                          [&](DeckPlan& plan) { return makeDeckPlan(plan, uids); });
    });
}
