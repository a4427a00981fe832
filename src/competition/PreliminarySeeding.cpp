#include "competition/PreliminarySeeding.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <exception>
#include <vector>

#include "common/MsgBox.h"
#include "competition/HeatFilling.h"
#include "competition/LaneOrder.h"
#include "competition/SeedingReads.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "report/PrintParameters.h"
#include "shell/GameSetting.h"
#include "shell/IProgrammeList.h"
#include "shell/ProgSetting.h"

namespace {

const QString kNoTime = QStringLiteral("99:99.99");

// One entrant as the heats store it.
struct Entrant {
    qint32 number = 0;  // swimmer number, or team number for relays
    QString entryTime;
    qint16 classNo = 0;
    bool open = false;
};

void critical(const QString& text) {
    MsgBox(QStringLiteral("[funYosenHan:") + text, vbCritical);
}

void stopWithError(int number, const QString& description) {
    critical(QString::number(number) + QStringLiteral("]") + description);
}

// The event's stroke kind: 2 for a relay; -1 when the stroke is not in mt1100.
int strokeTable(const QString& stroke) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT iTable FROM mt1100 WHERE RTRIM(sKind) = ?"),
                                         {stroke}, dbOpenForwardOnly);
    if (rs.Eof()) return -1;
    return rs.value(QStringLiteral("iTable")).toString().trimmed().toInt();
}

// The classes seeded together that exist in クラス, ascending.
std::vector<qint16> classesSeededTogether() {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT クラス.番号 FROM クラス INNER JOIN 複数クラス指定 ON クラス.番号 = 複数クラス指定.番号"
                       " ORDER BY クラス.番号"),
        dbOpenSnapshot);
    std::vector<qint16> classes;
    for (; !rs.Eof(); rs.MoveNext()) classes.push_back(qint16(rs.Fields(0).Value().toInt()));
    return classes;
}

// The event's entrants in seeding order. A Null time reads as no time, a Null class as
// 0 and a Null open flag as not open; a blank time sorts as no time.
std::vector<Entrant> readEntrants(const ProgSetting& ps, const GameSetting& gs, bool relay,
                                  const std::vector<qint16>& together) {
    const QString number = relay ? QStringLiteral("チーム番号") : QStringLiteral("選手番号");
    const QString table = relay ? QStringLiteral("チームマスター") : QStringLiteral("エントリー");
    QString sql = QStringLiteral("SELECT %1 AS 番号, COALESCE(エントリータイム, '%2') AS エントリータイム,"
                                 " COALESCE(クラス番号, 0) AS クラス番号, COALESCE(オープン, 0) AS オープン FROM %3"
                                 " WHERE %1 IS NOT NULL AND RTRIM(種目) = ? AND RTRIM(距離) = RTRIM(?)")
                      .arg(number, kNoTime, table);
    QVariantList params{ps.種目, ps.距離};
    const bool mixed = giEventSex == 3;
    if (!mixed) {
        sql += QStringLiteral(" AND 性別 = ?");
        params << ps.性別;
    }
    if (gs.クラス分け) {
        if (!together.empty()) {
            QStringList marks;
            for (qint16 c : together) {
                marks << QStringLiteral("?");
                params << c;
            }
            sql += QStringLiteral(" AND クラス番号 IN (") + marks.join(u',') + u')';
        } else {
            sql += QStringLiteral(" AND クラス番号 = ?");
            params << ps.クラス番号;
        }
    }
    sql += QStringLiteral(" AND COALESCE(不参加, 0) = 0 ORDER BY ");
    if (!together.empty() && gs.iMultiClass2 == 2) sql += QStringLiteral("クラス番号, ");
    const bool numberOrder = gs.iHan == 5 && gs.iHan1 == 2;
    if (numberOrder) {
        sql += number;
    } else {
        if (mixed && giSexOrder == 1) sql += QStringLiteral("性別, ");
        sql += QStringLiteral("CASE WHEN TRIM(COALESCE(エントリータイム, '')) = '' THEN '%1' ELSE エントリータイム END, ")
                   .arg(kNoTime) +
               number;
    }
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
    std::vector<Entrant> entrants;
    for (; !rs.Eof(); rs.MoveNext())
        entrants.push_back({rs.value(QStringLiteral("番号")).toInt(), rs.value(QStringLiteral("エントリータイム")).toString(),
                            qint16(rs.value(QStringLiteral("クラス番号")).toInt()),
                            rs.value(QStringLiteral("オープン")).toBool()});
    return entrants;
}

bool eventHasRows(qint32 uid) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 1 FROM 記録マスター WHERE UID = ? LIMIT 1"), {uid},
                                         dbOpenForwardOnly);
    return !rs.Eof();
}

enum class WriteOutcome { Written, EventGone, Changed };

// Every heat and lane of the event in one transaction. `mayReplace`: the operator
// agreed to replace the event's rows; rows that appeared since the question was
// asked (another terminal) are not replaced without asking.
WriteOutcome writeHeats(const ProgSetting& ps, const GameSetting& gs, const HeatPlan& plan,
                        const std::vector<Entrant>& entrants, bool mayReplace) {
    Transaction tx(gwsMain);
    if (eventHasRows(ps.UID)) {
        if (!mayReplace) return WriteOutcome::Changed;
        gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = ?"), {ps.UID});
    }
    const QString insert = QStringLiteral(
        "INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, エントリータイム, クラス番号,"
        " 事由入力ステータス, 失格泳者, 事由表示, 棄権印刷マーク, 棄権電光マーク)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)");
    for (int heat = 1; heat <= plan.heats; ++heat)
        for (int lane = 1; lane <= plan.lanes; ++lane) {
            const int index = plan.at(heat, lane);
            Entrant e;
            if (index >= 0) e = entrants[size_t(index)];
            gdbMain.Execute(insert, {ps.UID, heat, lane, ps.競技番号, e.number, e.entryTime,
                                     gs.クラス分け ? e.classNo : qint16(0), e.open ? 4 : 0, e.open ? 7 : 0,
                                     e.open ? QVariant(QStringLiteral("OPEN")) : QVariant(),
                                     e.open ? QVariant(QStringLiteral("OP   OP ")) : QVariant()});
        }
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 組 = ? WHERE UID = ?"), {plan.heats, ps.UID});
    if (gdbMain.RecordsAffected() == 0) return WriteOutcome::EventGone;
    tx.Commit();
    return WriteOutcome::Written;
}

bool askReplace(const ProgSetting& ps) {
    return MsgBox(QStringLiteral("№") + QString::number(ps.競技番号) +
                      QStringLiteral("は、既に班組が行われています。続けますか？"),
                  vbYesNo, QStringLiteral("[Warning]")) == vbYes;
}

qint16 seed(qint32 uid, qint32 listIndex, IProgrammeList* list) {
    ProgSetting ps;
    if (!funGetProgSetting(ps, uid, kByUID)) {
        critical(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"));
        return kYosenStop;
    }
    GameSetting gs;
    if (!funGetGameSetting(gs)) {
        critical(QStringLiteral("大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"));
        return kYosenStop;
    }
    LaneLayout layout;
    layout.lanes = roundLaneCount(gs, ps.予決);
    const int table = strokeTable(ps.種目);
    if (table < 0) {
        critical(QStringLiteral("存在しない種目が選択されています。このDBは使用できません。"));
        return kYosenStop;
    }
    if (!readLaneUse(layout.usable)) {
        MsgBox(QStringLiteral("Error:パラメータがありません"), vbOKOnly);
        return kYosenStop;
    }
    // Classes seeded together apply to the events of those classes only; an event of
    // another class is seeded from its own class.
    std::vector<qint16> together;
    if (gs.クラス分け && gs.bMultiClass) {
        together = classesSeededTogether();
        if (std::find(together.begin(), together.end(), ps.クラス番号) == together.end()) together.clear();
    }
    const std::vector<Entrant> entrants = readEntrants(ps, gs, table == 2, together);

    HeatFillingOptions options;
    options.iHan = gs.iHan;
    options.iHan2 = gs.iHan2;
    options.iHan3 = gs.iHan3;
    options.bAve = gs.bAve;
    options.minimum = gs.組内最少人数;
    const HeatPlan plan = planHeats(int(entrants.size()), layout, options);
    if (!plan.ok()) {
        const int icon = plan.refusal == HeatRefusal::TooManyHeats ? vbCritical : 0;
        MsgBox(plan.message, vbOKOnly + icon, QStringLiteral("Warning"));
        return kYosenSkipped;
    }

    // The question comes before the transaction; when rows appear after it was
    // answered, it is asked again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool replace = eventHasRows(uid);
        if (replace && !askReplace(ps)) return kYosenSkipped;
        switch (writeHeats(ps, gs, plan, entrants, replace)) {
        case WriteOutcome::Written:
            if (list) {
                list->setEventText(listIndex, kListHeats, QString::number(plan.heats));
                list->setEventText(listIndex, kListSeeded, QStringLiteral("済"));
            }
            return kYosenSeeded;
        case WriteOutcome::EventGone:
            critical(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。班組前には存在していた。"));
            return kYosenStop;
        case WriteOutcome::Changed:
            break;
        }
    }
    return kYosenSkipped;
}

}  // namespace

qint16 funYosenHan(qint32 uid, qint32 listIndex, IProgrammeList* list) {
    try {
        return seed(uid, listIndex, list);
    } catch (const DbError& e) {
        stopWithError(e.number(), e.description());
    } catch (const std::exception& e) {
        stopWithError(5, QString::fromUtf8(e.what()));
    }
    return kYosenStop;
}
