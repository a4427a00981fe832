#include "competition/PreliminarySeeding.h"

#include <QStringList>
#include <QVariantList>

#include <QHash>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <exception>
#include <vector>

#include "common/MsgBox.h"
#include "common/VbText.h"
#include "meet/HeatsInUse.h"
#include "competition/EventPointsReset.h"
#include "competition/HeatFilling.h"
#include "competition/LaneOrder.h"
#include "competition/SeedingReads.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "report/PrintParameters.h"
#include "meet/GameSetting.h"
#include "shell/IProgrammeList.h"
#include "meet/ProgSetting.h"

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

// A value as SQLite stored it (read from an expression, so that no declared type
// converts it): its storage class, a number's value, a text's or a blob's bytes.
struct StoredValue {
    enum Storage { Null, Number, Text, Blob };  // SQLite's order of storage classes
    Storage storage = Null;
    double number = 0;
    QByteArray bytes;  // a text as UTF-8

    explicit StoredValue(const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::UnknownType: break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            storage = Number;
            number = v.toDouble();
            break;
        case QMetaType::QByteArray:
            storage = Blob;
            bytes = v.toByteArray();
            break;
        default:
            storage = Text;
            bytes = v.toString().toUtf8();
        }
    }

    // `column = n` of SQL: only a stored number can equal a number.
    bool equals(qint64 n) const { return storage == Number && number == double(n); }

    // SQLite's order of two stored values: Null, then numbers, then texts (by their
    // bytes), then blobs.
    int compare(const StoredValue& other) const {
        if (storage != other.storage) return storage < other.storage ? -1 : 1;
        if (storage == Null) return 0;
        if (storage == Number) return number < other.number ? -1 : (other.number < number ? 1 : 0);
        return bytes < other.bytes ? -1 : (other.bytes < bytes ? 1 : 0);
    }
};

// One entrant row with the columns an event selects it by, as stored.
struct EntrantRow {
    QString distance;  // RTRIM(距離)
    bool hasDistance = false;
    StoredValue sex;      // 性別
    StoredValue classNo;  // クラス番号
    Entrant entrant;
};

// Every entrant of one entry table (individual or relay) that is not withdrawn, in the
// seeding order of the meet's settings, grouped by RTRIM(種目). Read once per run:
// each event then selects its own from its stroke's group, keeping that order.
class EntrantTable {
public:
    EntrantTable(const GameSetting& gs, bool relay) {
        const QString number = relay ? QStringLiteral("チーム番号") : QStringLiteral("選手番号");
        const QString table = relay ? QStringLiteral("チームマスター") : QStringLiteral("エントリー");
        // Sex and class are read as stored (+column: no declared type converts them).
        // Few columns keep the engine's sort of the rows on its quick comparison.
        QString sql = QStringLiteral("SELECT RTRIM(種目), RTRIM(距離), +性別, +クラス番号, %1,"
                                     " COALESCE(エントリータイム, '%2'), COALESCE(オープン, 0)"
                                     " FROM %3 WHERE %1 IS NOT NULL AND COALESCE(不参加, 0) = 0 ORDER BY ")
                          .arg(number, kNoTime, table);
        if (gs.iHan == 5 && gs.iHan1 == 2) {
            sql += number;
        } else {
            sql += QStringLiteral("CASE WHEN TRIM(COALESCE(エントリータイム, '')) = '' THEN '%1' ELSE エントリータイム END, ")
                       .arg(kNoTime) +
                   number;
        }
        Recordset rs = gdbMain.OpenRecordset(sql, dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant stroke = rs.Fields(0).Value();
            if (stroke.isNull()) continue;  // no event's stroke equals Null
            const QVariant distance = rs.Fields(1).Value();
            const QVariant classNo = rs.Fields(3).Value();
            EntrantRow row{.distance = distance.toString(),
                           .hasDistance = !distance.isNull(),
                           .sex = StoredValue(rs.Fields(2).Value()),
                           .classNo = StoredValue(classNo),
                           .entrant = {rs.Fields(4).Value().toInt(), rs.Fields(5).Value().toString(),
                                       qint16(classNo.isNull() ? 0 : classNo.toInt()), rs.Fields(6).Value().toBool()}};
            m_byStroke[stroke.toString()].push_back(std::move(row));
        }
    }

    // The event's entrants in seeding order. A Null time reads as no time, a Null class
    // as 0 and a Null open flag as not open; a blank time sorts as no time.
    std::vector<Entrant> of(const ProgSetting& ps, const GameSetting& gs, const std::vector<qint16>& together) const {
        const auto group = m_byStroke.constFind(ps.種目);
        if (group == m_byStroke.constEnd()) return {};
        const QString distance = vbRTrim(ps.距離);
        const bool mixed = giEventSex == 3;
        std::vector<const EntrantRow*> chosen;
        for (const EntrantRow& row : *group) {
            if (!row.hasDistance || row.distance != distance) continue;
            if (!mixed && !row.sex.equals(ps.性別)) continue;
            if (gs.クラス分け) {
                if (!together.empty()) {
                    if (std::none_of(together.begin(), together.end(),
                                     [&row](qint16 c) { return row.classNo.equals(c); }))
                        continue;
                } else if (!row.classNo.equals(ps.クラス番号)) {
                    continue;
                }
            }
            chosen.push_back(&row);
        }
        // The rows come in time (or number) order; class and sex, when they lead the
        // order, are sorted in front of it.
        const bool byClass = !together.empty() && gs.iMultiClass2 == 2;
        const bool bySex = !(gs.iHan == 5 && gs.iHan1 == 2) && mixed && giSexOrder == 1;
        if (byClass || bySex)
            std::stable_sort(chosen.begin(), chosen.end(), [byClass, bySex](const EntrantRow* a, const EntrantRow* b) {
                if (byClass) {
                    const int c = a->classNo.compare(b->classNo);
                    if (c != 0) return c < 0;
                }
                return bySex && a->sex.compare(b->sex) < 0;
            });
        std::vector<Entrant> entrants;
        entrants.reserve(chosen.size());
        for (const EntrantRow* row : chosen) entrants.push_back(row->entrant);
        return entrants;
    }

private:
    QHash<QString, std::vector<EntrantRow>> m_byStroke;
};

bool eventHasRows(qint32 uid) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 1 FROM 記録マスター WHERE UID = ? LIMIT 1"), {uid},
                                         dbOpenForwardOnly);
    return !rs.Eof();
}

enum class WriteOutcome { Written, EventGone, Changed, HeatInUse };

// Every heat and lane of the event in one transaction. `mayReplace`: the operator
// agreed to replace the event's rows; rows that appeared since the question was
// asked (another terminal) are not replaced without asking.
WriteOutcome writeHeats(const ProgSetting& ps, const GameSetting& gs, const HeatPlan& plan,
                        const std::vector<Entrant>& entrants, bool mayReplace, QString& refusal) {
    Transaction tx(gwsMain);
    // Final here: no heat editor takes a heat of the event while this transaction lasts.
    refusal = heatsInUseRefusal(ps.UID, ps.競技番号);
    if (!refusal.isEmpty()) return WriteOutcome::HeatInUse;
    if (eventHasRows(ps.UID)) {
        if (!mayReplace) return WriteOutcome::Changed;
        // The results go, and their points with them.
        gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = ?"), {ps.UID});
        clearEventPoints(ps.UID, ps.競技番号);
    }
    // One statement for every lane row of the event.
    PreparedAction insert = gdbMain.PrepareAction(QStringLiteral(
        "INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, エントリータイム, クラス番号,"
        " 事由入力ステータス, 失格泳者, 事由表示, 棄権印刷マーク, 棄権電光マーク)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"));
    for (int heat = 1; heat <= plan.heats; ++heat)
        for (int lane = 1; lane <= plan.lanes; ++lane) {
            const int index = plan.at(heat, lane);
            Entrant e;
            if (index >= 0) e = entrants[size_t(index)];
            insert.Execute({ps.UID, heat, lane, ps.競技番号, e.number, e.entryTime, gs.クラス分け ? e.classNo : qint16(0),
                            e.open ? 4 : 0, e.open ? 7 : 0, e.open ? QVariant(QStringLiteral("OPEN")) : QVariant(),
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

}  // namespace

// What the events of one run share, each read when the first event needs it.
struct PreliminarySeedingRun::Reads {
    ProgSettingLookups codes;
    std::optional<GameSetting> gs;
    QHash<QString, int> strokeTables;
    std::optional<std::array<bool, 11>> laneUse;
    std::optional<std::vector<qint16>> together;
    std::unique_ptr<EntrantTable> entrants[2];  // individual, relay

    const GameSetting* gameSetting() {
        if (!gs) {
            GameSetting read;
            if (!funGetGameSetting(read)) return nullptr;
            gs = read;
        }
        return &*gs;
    }
    int strokeTableOf(const QString& stroke) {
        const auto known = strokeTables.constFind(stroke);
        if (known != strokeTables.constEnd()) return *known;
        const int table = strokeTable(stroke);
        strokeTables.insert(stroke, table);
        return table;
    }
    bool readLanes(std::array<bool, 11>& flags) {
        if (!laneUse) {
            std::array<bool, 11> read{};
            if (!readLaneUse(read)) return false;
            laneUse = read;
        }
        flags = *laneUse;
        return true;
    }
    const std::vector<qint16>& classesTogether() {
        if (!together) together = classesSeededTogether();
        return *together;
    }
    const EntrantTable& entrantTable(bool relay) {
        std::unique_ptr<EntrantTable>& table = entrants[relay ? 1 : 0];
        if (!table) table = std::make_unique<EntrantTable>(*gs, relay);
        return *table;
    }
};

PreliminarySeedingRun::PreliminarySeedingRun() : m_reads(std::make_unique<Reads>()) {}

PreliminarySeedingRun::~PreliminarySeedingRun() = default;

qint16 PreliminarySeedingRun::seed(qint32 uid, qint32 listIndex, IProgrammeList* list) {
    try {
        return seedEvent(uid, listIndex, list);
    } catch (const DbError& e) {
        stopWithError(e.number(), e.description());
    } catch (const std::exception& e) {
        stopWithError(5, QString::fromUtf8(e.what()));
    }
    return kYosenStop;
}

qint16 PreliminarySeedingRun::seedEvent(qint32 uid, qint32 listIndex, IProgrammeList* list) {
    Reads& reads = *m_reads;
    ProgSetting ps;
    bool failed = false;
    if (!funGetProgSetting(ps, uid, kByUID, &reads.codes, &failed)) {
        // A read's error is all the operator is told; a missing event is told as such too.
        if (!failed) critical(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"));
        return kYosenStop;
    }
    const GameSetting* settings = reads.gameSetting();
    if (!settings) {
        critical(QStringLiteral("大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"));
        return kYosenStop;
    }
    const GameSetting& gs = *settings;
    LaneLayout layout;
    layout.lanes = roundLaneCount(gs, ps.予決);
    const int table = reads.strokeTableOf(ps.種目);
    if (table < 0) {
        critical(QStringLiteral("存在しない種目が選択されています。このDBは使用できません。"));
        return kYosenStop;
    }
    if (!reads.readLanes(layout.usable)) {
        MsgBox(QStringLiteral("Error:パラメータがありません"), vbOKOnly);
        return kYosenStop;
    }
    // Classes seeded together apply to the events of those classes only; an event of
    // another class is seeded from its own class.
    std::vector<qint16> together;
    if (gs.クラス分け && gs.bMultiClass) {
        together = reads.classesTogether();
        if (std::find(together.begin(), together.end(), ps.クラス番号) == together.end()) together.clear();
    }
    const std::vector<Entrant> entrants = reads.entrantTable(table == 2).of(ps, gs, together);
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

    // No heat of the event may be open in a heat editor, here or on another terminal:
    // its save would bring back the old heat. An event seeded before is refused before
    // the question; the write itself checks again, finally.
    QString refusal;
    // The question comes before the transaction; when rows appear after it was
    // answered, it is asked again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool replace = eventHasRows(uid);
        if (replace) {
            refusal = heatsInUseRefusal(uid, ps.競技番号);
            if (!refusal.isEmpty()) {
                MsgBox(refusal, vbOKOnly + vbCritical);
                return kYosenSkipped;
            }
            if (!askReplace(ps)) return kYosenSkipped;
        }
        switch (writeHeats(ps, gs, plan, entrants, replace, refusal)) {
        case WriteOutcome::HeatInUse:
            MsgBox(refusal, vbOKOnly + vbCritical);
            return kYosenSkipped;
        case WriteOutcome::Written:
            if (list) {
                list->setEventText(listIndex, kListHeats, QString::number(plan.heats));
                list->setEventText(listIndex, kListSeeded, QStringLiteral("済"));
                list->setEventText(listIndex, kListResults, QStringLiteral("未"));
                list->setEventText(listIndex, kListPoints, uncalculatedPointsText(uid));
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

qint16 funYosenHan(qint32 uid, qint32 listIndex, IProgrammeList* list) {
    PreliminarySeedingRun run;
    return run.seed(uid, listIndex, list);
}
