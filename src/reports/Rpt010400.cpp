/*
 * Prints the sheet from two sources, the SWPNT rows and the meet's GameSetting. makePlan turns the
 * rows into finished strings and keeps the settings in the plan; drawPage then calls
 * funRpt010400HDR, which repeats the conditions on each page and returns the y from which the
 * table lines run. pointConditionText and pointValueText hold the wording rules and draw nothing.
 */
#include "reports/Rpt010400.h"

#include <QDate>

#include <array>
#include <vector>

#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "points/PointCalculation.h"
#include "report/SharedPageProcedures.h"
#include "reports/MeetDocumentPage.h"
#include "reports/MeetDocumentText.h"
#include "reports/PlannedReport.h"
#include "meet/GameSetting.h"

namespace {

const QString kProcName = QStringLiteral("funRpt010400");
constexpr int kTablesPerPage = 50;
constexpr double kFirstLineY = 52;
constexpr double kLinePitch = 4;

// Place 1 stands at x 22 and place 20 at 193, each 2 mm right of its column rule (20 + 9 * m in
// the header), so the two formulas have to change together.
double placeX(int place) { return 22 + 9 * (place - 1); }

struct PointTableLine {
    QString number;
    std::array<QString, kPointPlaces> points;
};

struct PointSheetPlan {
    QString font1;
    GameSetting gs;
    std::vector<PointTableLine> tables;

    // Rounds up: 50 tables give (50 + 49) / 50 = 1 page, 51 give 2, and an empty list gives 0.
    qint32 pageCount() const { return qint32((tables.size() + kTablesPerPage - 1) / kTablesPerPage); }
    void drawPage(ReportTarget& t, qint32 page) const {
        double y = funRpt010400HDR(t, font1, page, gs);
        t.setFontName(font1);
        t.setFontSize(9);
        const size_t first = size_t(page - 1) * kTablesPerPage;
        const size_t end = std::min(tables.size(), first + kTablesPerPage);
        for (size_t i = first; i < end; ++i, y += kLinePitch) {
            t.textAt(14, y, tables[i].number);
            for (int p = 1; p <= kPointPlaces; ++p) t.textAt(placeX(p), y, tables[i].points[size_t(p - 1)]);
        }
    }
};

PlanEnd makePlan(PointSheetPlan& plan) {
    plan.font1 = gsFontName1;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM SWPNT ORDER BY FLDA"), dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        PointTableLine line;
        line.number = meetdoc::numberIn(rs.value(QStringLiteral("FLDA")), 3);
        // The columns follow the places by letter: place 1 reads FLDB and place 20 reads FLDU,
        // since FLDA holds the table number.
        for (int p = 1; p <= kPointPlaces; ++p)
            line.points[size_t(p - 1)] = pointValueText(rs.value(QStringLiteral("FLD") + QChar(char16_t(u'A' + p))));
        plan.tables.push_back(std::move(line));
    }
    // Without a table there is nothing to print, whatever the conditions hold.
    if (plan.tables.empty()) return PlanEnd::Made;
    return funGetGameSetting(plan.gs) ? PlanEnd::Made : PlanEnd::NoSettings;
}

}  // namespace

QString pointConditionText(int condition, qint16 code) {
    static const std::array<QStringList, 5> words = {
        QStringList{QStringLiteral("加盟団体番号"), QStringLiteral("所属名№"), QStringLiteral("団体コード"),
                    QStringLiteral("検索コード")},
        QStringList{QStringLiteral("総合"), QStringLiteral("男女別"), QStringLiteral("総合・男女別")},
        QStringList{QStringLiteral("全競技"), QStringLiteral("決勝のみ"), QStringLiteral("決勝・タイム決勝")},
        QStringList{QStringLiteral("同得点"), QStringLiteral("分割(切り捨て)"), QStringLiteral("分割(四捨五入)")},
        QStringList{QStringLiteral("整数値"), QStringLiteral("小数点以下第1位")},
    };
    // condition counts from 0, and at() throws outside 0 to 4. Codes count from 1, so code 2 of
    // condition 1 gives 男女別.
    const QStringList& list = words.at(size_t(condition));
    return code >= 1 && code <= list.size() ? list[code - 1] : printedNumber(code);
}

QString pointValueText(const QVariant& value) {
    // Null alone takes this fixed text; a stored 0 goes through printedNumber like other values.
    if (isNullValue(value)) return QStringLiteral(" 0.0");
    return printedNumber(value.toDouble());
}

qint32 funRpt010400HDR(ReportTarget& t, const QString& fontName, qint32, const GameSetting& gs) {
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    for (double y : {9.0, 15.0, 38.0, 44.0, 50.0, 271.0}) t.line(12, y, 188, 0);
    t.line(12, 9, 0, 262);
    t.line(68, 9, 0, 6);
    t.line(48, 15, 0, 23);
    t.line(44, 38, 0, 6);
    for (int m = 0; m < kPointPlaces; ++m) {
        // The first rule, at x 20, is solid because it parts the number column from the points;
        // the later ones are dotted. The style has to return to solid before the right border is
        // drawn.
        t.setDrawStyle(m == 0 ? DrawStyle::Solid : DrawStyle::Dot);
        t.line(20 + 9 * m, 44, 0, 227);
    }
    t.setDrawStyle(DrawStyle::Solid);
    t.line(200, 9, 0, 262);

    t.setFontName(fontName);
    t.setFontSize(11);
    t.textAt(18, 10, QStringLiteral("ポイント・システム設定"));
    t.textAt(158, 10, reportDateText(QDate::currentDate()));
    const QString labels[] = {QStringLiteral("対象コード"), QStringLiteral("性    別"), QStringLiteral("対象競技"),
                              QStringLiteral("同 順 位"), QStringLiteral("有 効 桁")};
    // The codes, the labels and the word lists of pointConditionText are matched by position
    // alone, so a condition must keep the same index in all three.
    const qint16 codes[] = {gs.FLDB, gs.FLDC, gs.FLDD, gs.FLDE, gs.FLDF};
    for (int i = 0; i < 5; ++i) {
        t.textAt(20, 17 + 4 * i, labels[i]);
        t.textAt(55, 17 + 4 * i, pointConditionText(i, codes[i]));
    }
    t.textAt(18, 39, QStringLiteral("ポイント表"));
    t.setFontSize(9);
    t.textAt(14, 46, QStringLiteral("No."));
    for (int p = 1; p <= kPointPlaces; ++p) t.textAt(placeX(p), 46, funFormatAt(QString::number(p), 2) + QStringLiteral("位"));
    return qint32(kFirstLineY);
}

qint32 funRpt010400(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runTrapped(kProcName, [&] {
        return runPlannedReport<PointSheetPlan>(target, firstPage, lastPage, kProcName, kProcName, makePlan);
    });
}
