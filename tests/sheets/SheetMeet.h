/*
 * Fills a meet through chained calls, each storing one row and returning the same object. Totals
 * and event points write their unit and points through the same two padding helpers, so the rows
 * of both tables agree in form and a test can compare a cell with unit() or points() directly.
 */
#pragma once
// A meet with stored team points for the point sheets: counting by member body
// (key "11"), sheet mode 3, the bodies 東京 (13), 神奈川 (14), 岩手 (5) and 千葉 (12).
#include <QString>

#include "support/MeetFixture.h"

class SheetMeet : public MeetFixture {
public:
    explicit SheetMeet(int sheetMode = 3) {
        setting(QStringLiteral("FLDB"), 1).setting(QStringLiteral("FLDC"), sheetMode).setting(QStringLiteral("FLDD"), 1);
        setting(QStringLiteral("大会名1"), QStringLiteral("テスト大会"));
        body(13, QStringLiteral("東京")).body(14, QStringLiteral("神奈川")).body(5, QStringLiteral("岩手"));
        body(12, QStringLiteral("千葉"));
    }

    SheetMeet& body(int number, const QString& name) {
        insert(QStringLiteral("加盟団体"), {{"加盟団体番号", number}, {"加盟団体名称", name}});
        return *this;
    }
    // Two places right-justified, then filled to 20: 5 becomes " 5" and 18 spaces. Numbers below
    // 100 so sort as text in number order.
    static QString unit(int number) { return QString::number(number).rightJustified(2).leftJustified(20); }
    // One decimal in six places: 9 gives "   9.0" and 100 gives " 100.0".
    static QString points(double p) { return QString::number(p, 'f', 1).rightJustified(6); }

    // A total of SWPTOT.
    SheetMeet& total(int unitNo, int slot, double pts, int classNo = 0, QVariant tie = {}, int firsts = 0) {
        insert(QStringLiteral("SWPTOT"), {{"FLDA", "11"},
                                          {"FLDB", unit(unitNo)},
                                          {"FLDC", QString::number(slot)},
                                          {"FLDD", classNo},
                                          {"FLDE", points(pts)},
                                          {"FLDF", tie},
                                          {"FLDNyu", 2},
                                          {"FLDRelay", points(0)},
                                          {"FLDNo01", firsts}});
        return *this;
    }
    // Points of one event of SWRSTN (empty points for pts < 0).
    SheetMeet& eventPoints(int event, int unitNo, double pts, const QString& sex, int classNo = 0) {
        // Zero and missing points differ here: 0 is stored as "   0.0", a negative value as an
        // empty text.
        insert(QStringLiteral("SWRSTN"), {{"FLDA", event},
                                          {"FLDB", "11"},
                                          {"FLDC", unit(unitNo)},
                                          {"FLDD", classNo},
                                          {"FLDE", pts < 0 ? QString() : points(pts)},
                                          {"FLDSex", sex}});
        return *this;
    }
};
