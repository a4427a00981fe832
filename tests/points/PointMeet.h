/*
 * Sets up a complete small meet for tests of the point calculation and replaces the programme list
 * window with a list in memory. The constructor stores the settings, the point table, the member
 * bodies, the entrants and then three events whose lanes refer to the entrants by number.
 * FakeProgrammeList hands out the events a test gives it and keeps the points text written back to
 * each. A test can thus check both the stored points and what the list would display.
 */
#pragma once
// A meet with team points to calculate: counting by member body (key "11"), combined
// and sex totals, split-and-truncate ties, point table 1 worth 10, 6, 4 and 3, and
// results of an individual men's event (1), a mixed event (2) and a relay (3).
#include "support/MeetFixture.h"
#include "shell/IProgrammeList.h"

class PointMeet : public MeetFixture {
public:
    PointMeet() {
        setting(QStringLiteral("FLDB"), 1).setting(QStringLiteral("FLDC"), 3).setting(QStringLiteral("FLDD"), 1);
        setting(QStringLiteral("FLDE"), 2).setting(QStringLiteral("P4Relay"), true);
        // The table holds whole points here, while the calculation works in tenths: 10 becomes
        // 100.
        insert(QStringLiteral("SWPNT"), {{"FLDA", 1}, {"FLDB", 10}, {"FLDC", 6}, {"FLDD", 4}, {"FLDE", 3},
                                         {"FLDV", "標準"}});
        insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 13}, {"加盟団体名称", "東京"}});
        insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 14}, {"加盟団体名称", "神奈川"}});
        insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 5}, {"加盟団体名称", "岩手"}});
        // The first two characters of the code are the swimmer's member body, so swimmers 1 and 3
        // count for 13, and 2 and 4 for 14. Teams carry the body's number directly.
        addSwimmer({.number = 1, .sex = 1, .extra = {{"日水連コード", "13000001"}}});
        addSwimmer({.number = 2, .sex = 1, .extra = {{"日水連コード", "14000002"}}});
        addSwimmer({.number = 3, .sex = 1, .extra = {{"日水連コード", "13000003"}}});
        addSwimmer({.number = 4, .sex = 2, .extra = {{"日水連コード", "14000004"}}});
        addTeam({.number = 7, .sex = 1, .extra = {{"加盟団体番号", 14}}});
        addTeam({.number = 8, .sex = 1, .extra = {{"加盟団体番号", 13}}});

        addEvent({.uid = 1, .sex = 1, .extra = {{"Point", 1}}});
        addLane({.uid = 1, .lane = 1, .swimmer = 1, .goal = QStringLiteral("   58.00")});
        // Lanes 2 and 3 tie for second and share 6 and 4 points, 5.0 each. With the win in lane 1,
        // body 13 gets 15.0 and body 14 gets 5.0.
        addLane({.uid = 1, .lane = 2, .swimmer = 2, .goal = QStringLiteral("   59.00")});
        addLane({.uid = 1, .lane = 3, .swimmer = 3, .goal = QStringLiteral("   59.00")});
        // Has no time, so this lane scores nothing.
        addLane({.uid = 1, .lane = 4, .swimmer = 4, .goal = QStringLiteral("99:99.99")});

        addEvent({.uid = 2, .sex = 3, .extra = {{"Point", 1}}});
        // One man and one woman, so each is first when the sexes are ranked separately.
        addLane({.uid = 2, .lane = 1, .swimmer = 1, .goal = QStringLiteral(" 1:00.00")});
        addLane({.uid = 2, .lane = 2, .swimmer = 4, .goal = QStringLiteral(" 1:01.00")});

        addEvent({.uid = 3, .sex = 1, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m"),
                  .extra = {{"Point", 1}}});
        // In a relay the swimmer field holds the team number.
        addLane({.uid = 3, .lane = 1, .swimmer = 7, .goal = QStringLiteral(" 2:00.00")});
        addLane({.uid = 3, .lane = 2, .swimmer = 8, .goal = QStringLiteral(" 2:01.00")});
    }

    // Builds the stored form of a member body: two positions aligned right, then blanks up to 20
    // characters. Body 5 becomes a blank, the 5 and 18 more blanks.
    QString unit(int body) const { return QString::number(body).rightJustified(2).leftJustified(20); }
};

// The programme list window as the point screen reads it.
class FakeProgrammeList : public IProgrammeList {
public:
    struct Item {
        int number;
        QString sex;
        bool selected = true;
    };
    explicit FakeProgrammeList(std::vector<Item> items) : m_items(std::move(items)) {
        for (const Item& i : m_items) m_points.push_back(QString());
    }

    int eventCount() const override { return int(m_items.size()); }
    std::vector<ProgrammeListEvent> selectedEvents() const override {
        std::vector<ProgrammeListEvent> out;
        for (int i = 0; i < eventCount(); ++i)
            if (m_items[size_t(i)].selected) out.push_back(event(i));
        return out;
    }
    std::optional<ProgrammeListEvent> currentEvent() const override {
        if (current < 0) return std::nullopt;
        return event(current);
    }
    // The index counts from 1, like the index that event() hands out, hence the subtraction. Text
    // for other columns is dropped.
    void setEventText(int index, int column, const QString& text) override {
        if (column == kListPoints) m_points[size_t(index - 1)] = text;
    }
    QString points(int index) const { return m_points[size_t(index - 1)]; }

    int current = 0;  // 0-based position of the current event; -1 none

private:
    ProgrammeListEvent event(int i) const {
        ProgrammeListEvent e;
        e.index = i + 1;
        // Indexing does not extend the list, so it is created long enough for columns up to
        // kListPrintNumber. Columns not set below stay empty.
        e.texts = QStringList(kListPrintNumber + 1);
        e.texts[kListUid] = QString::number(m_items[size_t(i)].number);
        e.texts[kListEventNumber] = QString::number(m_items[size_t(i)].number);
        e.texts[kListSex] = m_items[size_t(i)].sex;
        return e;
    }
    std::vector<Item> m_items;
    std::vector<QString> m_points;
};
