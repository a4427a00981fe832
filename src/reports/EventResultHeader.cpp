#include "reports/EventResultHeader.h"

#include "common/CodeTables.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "reports/EventResultData.h"
#include "shell/GameSetting.h"

namespace {

QString rightIn(qint64 value, int places) { return QString::number(value).rightJustified(places, u' '); }

bool lapCaptions(const GameSetting& gs) { return giLapPrint == 1 && gs.ラップ != 3; }

void individualCaptions(ReportTarget& t, const GameSetting& gs, const eventresult::Event& e, double x, double y) {
    t.textAt(x + 1, y, QStringLiteral("順位"));
    t.setFontSize(10);
    t.textAt(x + 13, y, QStringLiteral("組/水"));
    t.setFontSize(11);
    if (gs.団体名 == 1) t.textAt(x + 26, y, QStringLiteral("加盟"));
    if (gs.団体名 == 2) t.textAt(x + 26, y, QStringLiteral("団体"));
    t.textAt(x + 40, y, QStringLiteral("氏名"));
    t.textAt(x + 65, y, QStringLiteral("所属名"));
    if (giBirthPrint == 0) t.textAt(x + 92, y, QStringLiteral("生年月日"));
    if (giBirthPrint == 1) t.textAt(x + 93, y, QStringLiteral("生年"));
    if (gs.学校 == 1 || gs.学校 == 2) t.textAt(x + 110, y, QStringLiteral("学年"));
    if (gs.学校 == 3) t.textAt(x + 110, y, QStringLiteral("年齢"));
    if (vbTrim(vbCStr(e.distance)) == QStringLiteral("1500m")) t.textAt(x + 120, y, QStringLiteral("  800m   "));
    t.textAt(x + 146, y, QStringLiteral("記録"));
}

void relayCaptions(ReportTarget& t, const GameSetting& gs, double x, double y) {
    t.textAt(x + 2, y, QStringLiteral("順位"));
    t.setFontSize(10);
    t.textAt(x + 14, y, QStringLiteral("組/水"));
    t.setFontSize(11);
    if (gs.団体名 == 1) t.textAt(x + 27, y, QStringLiteral("加盟"));
    if (gs.団体名 == 2) t.textAt(x + 27, y, QStringLiteral("団体"));
    t.textAt(x + 40, y, QStringLiteral("チーム名"));
    if (giLapPrint == 1) {
        t.setFontSize(10);
        t.textAt(x + 70, y, QStringLiteral("(ヨミガナ      )"));
        if (gs.学校 == 3) t.textAt(x + 99, y, QStringLiteral(" 年齢 "));
        if (gs.学校 != 3 && gs.学校 != 4) t.textAt(x + 103, y, QStringLiteral("学種"));
        t.textAt(x + 113, y, QStringLiteral("(第１泳者)"));
        t.textAt(x + 143, y, QStringLiteral("記録"));
    } else {
        t.textAt(x + 69, y, QStringLiteral("(第１泳者        )"));
        if (gs.学校 == 3) t.textAt(x + 108, y, QStringLiteral(" 年齢 "));
        if (gs.学校 != 3 && gs.学校 != 4) t.textAt(x + 110, y, QStringLiteral("学種"));
        t.textAt(x + 122, y, QStringLiteral("(第１泳者)"));
        t.textAt(x + 148, y, QStringLiteral("記録"));
    }
}

}  // namespace

double eventHeaderRuleY(const GameSetting& gs) { return lapCaptions(gs) ? 5 + 47 : 5 + 40; }

void SetHeader_Shu(ReportTarget& t, const eventresult::Event& e, const GameSetting& gs, qint32 x, qint32 y,
                   qint32 page, bool classLine, const QString& classNames) {
    t.setFontName(gsFontName1);
    t.setFontSize(9);
    if (gs.大会名印刷 == 1) {
        t.textAt(x + 6, y + 0, gs.大会名1);
        t.textAt(x + 6, y + 4, gs.大会名2);
        t.textAt(x + 6, y + 8, vbRTrim(gs.開催地) + QStringLiteral("  ") + vbRTrim(gs.sKaijo));
    }
    t.textAt(x + 175, y + 0, QStringLiteral("Page") + rightIn(page, 5));
    t.setFontSize(20);
    t.textAt(x + 75, y + 16, QStringLiteral("種目別競技結果"));

    t.setFontSize(11);
    if (gs.印刷用競技番号 == 1) {
        if (!isNullValue(e.printNo) && e.printNo.toInt() != 0)
            t.textAt(x + 14, y + 24, QStringLiteral("競技№：") + rightIn(e.printNo.toInt(), 4));
    } else {
        t.textAt(x + 14, y + 24, QStringLiteral("競技№：") + rightIn(isNullValue(e.eventNo) ? 0 : e.eventNo.toInt(), 4));
    }
    t.textAt(x + 44, y + 24, funMojiOut(QStringLiteral("性別"), e.sex));
    t.textAt(x + 56, y + 24, vbCStr(e.distance));
    t.textAt(x + 71, y + 24, vbCStr(e.stroke));
    t.textAt(x + 106, y + 24, vbCStr(e.round));
    const qint32 yosen = isNullValue(e.yosenUid) ? 0 : e.yosenUid.toInt();
    if (gs.iStartListPrint == 1 && yosen != 0)
        t.textAt(x + 14, y + 29, QStringLiteral("予選№：") + rightIn(e.yosenEventNo, 4));
    if (classLine) t.textAt(x + 56, y + 29, classNames.isEmpty() ? vbCStr(e.className) : classNames);

    t.setFontSize(9);
    t.textAt(x + 150, y + 24, e.upperRecord);
    t.textAt(x + 150, y + 29, e.lowerRecord);

    t.setFontBold(false);
    t.setDrawWidth(4);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(x + 0, y + 35, 194, 0);

    t.setFontSize(11);
    if (e.relay)
        relayCaptions(t, gs, x, y + 36);
    else
        individualCaptions(t, gs, e, x, y + 36);

    if (lapCaptions(gs)) {
        t.setFontSize(9);
        t.setDrawWidth(1);
        t.setDrawStyle(DrawStyle::Solid);
        t.line(x + 0, y + 47, 194, 0);
    } else {
        t.setDrawWidth(1);
        t.setDrawStyle(DrawStyle::Solid);
        t.line(x + 0, y + 40, 194, 0);
    }
}
