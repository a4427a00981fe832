/*
 * Turns the finishers of a source round into the lane rows of a final or semi-final, and tied
 * groups into riri-offs. Both entry points read the programme and the lanes, get a plan, refuse
 * while a heat is in use, and pass a write lambda to inOneTransaction. Failures inside the lambda
 * are thrown, so Commit is skipped and the message waits for the rollback. The plan refers to
 * finishers by their index in `rows`, so planning and writing must use the same unchanged vector.
 */
#include "competition/FinalsSeeding.h"

#include <QStringList>
#include <QVariantList>

#include <exception>
#include <optional>
#include <utility>

#include "common/FieldValue.h"
#include "common/MsgBox.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "meet/HeatsInUse.h"
#include "competition/EventPointsReset.h"
#include "competition/SeedingReads.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "setup/ProgrammeWriter.h"
#include "meet/GameSetting.h"

namespace {

const QString kNoProgramme = QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。");
const QString kNoSettings = QStringLiteral("大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");
const QString kNoLane = QStringLiteral("割り当てる水路がありません。");
const QString kNoTime = QStringLiteral("99:99.99");

// A message that ends a seeding inside its transaction; shown once the transaction
// has been rolled back.
struct SeedingStop {
    SeedingStop(QString p, int s = vbCritical, QString t = QString())
        : prompt(std::move(p)), style(s), title(std::move(t)) {}
    QString prompt;
    int style;
    QString title;
};

void show(const SeedingStop& stop) { MsgBox(stop.prompt, stop.style, stop.title); }

// The programme row of an event as the seedings read it.
struct ProgrammeRow {
    qint32 uid = 0;
    qint32 eventNumber = 0;
    QString round;  // trimmed
    ProgrammeEvent copy;
};

std::optional<ProgrammeRow> readProgramme(qint32 uid) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM プログラム WHERE UID = ?"), {uid},
                                         dbOpenForwardOnly);
    if (rs.Eof()) return std::nullopt;
    ProgrammeRow p;
    p.uid = uid;
    p.eventNumber = rs.value(QStringLiteral("競技番号")).toInt();
    p.round = rs.value(QStringLiteral("予決")).toString().trimmed();
    // These fields are what a riri-off takes over from the round it belongs to; funRiriOff sets
    // the others itself.
    p.copy.種目 = rs.value(QStringLiteral("種目")).toString();
    p.copy.距離 = rs.value(QStringLiteral("距離")).toString();
    p.copy.クラス番号 = qint16(rs.value(QStringLiteral("クラス番号")).toInt());
    p.copy.性別 = qint16(rs.value(QStringLiteral("性別")).toInt());
    p.copy.日付 = rs.value(QStringLiteral("日付")).toString();
    p.copy.時間 = rs.value(QStringLiteral("時間")).toString();
    return p;
}

// The listed time as the lane row stores it: the eight-character form, or no time.
QString normalisedTime(const QString& listed) {
    QString text = listed.trimmed();
    // A result above 0 counts as no usable time and gives 99:99.99; otherwise the text is stored
    // as it stands after the check.
    return funTimeCheck(text) > 0 ? kNoTime : text;
}

// The four legs of a legs text "a:b:c:d"; a missing or bad part is 0.
std::array<int, 4> legsOf(const QString& legs) {
    const QStringList parts = legs.split(u':');
    std::array<int, 4> out{};
    // Both bounds are needed: "12:34" has two parts and gives 12, 34, 0, 0, while a fifth part
    // would be ignored.
    for (int i = 0; i < 4 && i < parts.size(); ++i) out[size_t(i)] = funFieldValue(parts.at(i), 1, 0).toInt();
    return out;
}

// The key is the UID alone, so every heat goes, and with them the alternates that writeAlternates
// puts in lanes 50 and up.
void deleteRows(qint32 uid) { gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = ?"), {uid}); }

// The refusal of seeding a round (and its B final) while a heat of it is open in a heat
// editor; empty when none is.
QString heatsInUse(const ProgrammeRow& target, const std::optional<ProgrammeRow>& bFinal) {
    QString refusal = heatsInUseRefusal(target.uid, target.eventNumber);
    // The B final is looked at only when the target is free, so at most one refusal is shown.
    if (refusal.isEmpty() && bFinal) refusal = heatsInUseRefusal(bFinal->uid, bFinal->eventNumber);
    return refusal;
}

// The same inside the seeding's transaction, where it is final: no heat editor takes a
// heat of the round while it lasts.
void refuseHeatsInUse(const ProgrammeRow& target, const std::optional<ProgrammeRow>& bFinal) {
    if (const QString refusal = heatsInUse(target, bFinal); !refusal.isEmpty())
        throw SeedingStop{refusal, vbOKOnly + vbCritical};
}

// The rows of a round seeded anew go, and with their results their points.
void replaceRows(const ProgrammeRow& round) {
    deleteRows(round.uid);
    clearEventPoints(round.uid, round.eventNumber);
}

// One lane row of a final or semi-final. `row` null: an empty lane.
struct LaneRowWrite {
    qint32 uid = 0;
    int heat = 1;
    int lane = 1;
    qint32 eventNumber = 0;
    // Points into the caller's finisher vector and is not owned; it has to stay valid until
    // insertLaneRow returns.
    const FinisherRow* row = nullptr;
    // Stored in the column 引継タイム１, and only when there is a row.
    QString mark;
    // False for alternates, whose four leg columns are then written as 0.
    bool withLegs = false;
    bool classes = false;
};

// An empty lane still gets a row: number 0, class 0, legs 0, and null for the time and the mark.
// The values must stay in the order of the placeholders; status and 失格泳者 are literal zeros in the
// SQL and take no value.
void insertLaneRow(const LaneRowWrite& w) {
    std::array<int, 4> legs{};
    if (w.row && w.withLegs) legs = legsOf(w.row->legs);
    gdbMain.Execute(
        QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 事由入力ステータス, 失格泳者, 競技番号, 選手番号,"
                       " 予選タイム, クラス番号, 引継タイム１, 第１泳者, 第２泳者, 第３泳者, 第４泳者)"
                       " VALUES (?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {w.uid, w.heat, w.lane, w.eventNumber, w.row ? w.row->number : 0,
         w.row ? QVariant(normalisedTime(w.row->time)) : QVariant(),
         (w.row && w.classes) ? w.row->classNo() : qint16(0), w.row ? QVariant(w.mark) : QVariant(), legs[0],
         legs[1], legs[2], legs[3]});
}

// What the seeding round knows once it has read the meet.
struct RoundContext {
    GameSetting gs;
    LaneLayout layout;
};

// A created riri-off, for the notices after the commit.
struct CreatedRiriOff {
    qint32 eventNumber = 0;
    QStringList leftOut;  // numbers of the members without a lane
};

// funRiriOff: creates the riri-off of `group` for the programme `seeded` inside the
// caller's transaction.
CreatedRiriOff funRiriOff(const std::vector<FinisherRow>& rows, const RiriOffGroup& group, const ProgrammeRow& seeded,
                          qint32 sourceUid, const RoundContext& ctx) {
    const QString source = QStringLiteral("[funRiriOff:");
    // The riri-off is numbered one above the highest event of the programme: with 42 as the
    // maximum it becomes 43.
    Recordset maxRs = gdbMain.OpenRecordset(QStringLiteral("SELECT Max(競技番号) AS lMax FROM プログラム"),
                                            dbOpenForwardOnly);
    const QVariant lMax = maxRs.Eof() ? QVariant() : maxRs.Fields(0).Value();
    // Max over an empty table returns one row holding null, so testing Eof alone would let an
    // empty programme through.
    if (lMax.isNull()) throw SeedingStop{source + kNoProgramme};
    // `seeded` was read before the transaction began, so its row is looked up again in case it has
    // been deleted since.
    if (!readProgramme(seeded.uid)) throw SeedingStop{source + kNoProgramme};

    ProgrammeWriter writer(gdbMain);
    // Starts from the seeded round's stroke, distance, class, sex, date and time; the assignments
    // below replace what must differ.
    ProgrammeEvent e = seeded.copy;
    e.UID = writer.newUid();
    e.競技番号 = lMax.toInt() + 1;
    e.印刷用番号 = 0;
    e.組 = 1;
    e.予決 = QStringLiteral("スイムオフ");
    e.Point = 0;
    // The new UID must not be in the programme yet, or the update and the lane rows below would
    // hit another event.
    if (readProgramme(e.UID)) throw SeedingStop{source + QStringLiteral("ｽｲﾑｵﾌﾚｺｰﾄﾞ作成中にｴﾗｰが発生しました。(ﾌﾟﾛｸﾞﾗﾑ)")};
    writer.addEvent(e);
    // Links the riri-off to its source round. It has to follow addEvent, because an update of a
    // row not yet added changes nothing.
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET lYosenUID = ? WHERE UID = ?"), {sourceUid, e.UID});

    LaneLayout layout = ctx.layout;
    // The riri-off has its own lane count but keeps the usable lanes of the round, so the test for
    // a usable lane is made again with the new count.
    layout.lanes = ririOffLaneCount(ctx.gs, seeded.round);
    if (layout.usableCount() == 0) throw SeedingStop{kNoLane, vbOKOnly, QStringLiteral("Warning")};
    const RiriOffSeats seats = seatRiriOff(int(group.members.size()), layout);
    // Indexed by lane number, hence one element more than there are lanes; -1 marks an empty lane.
    // If members 4 and 5 are seated in lanes 3 and 4, memberAt[3] is 4 and memberAt[4] is 5, both
    // being indexes into `rows`.
    std::vector<int> memberAt(size_t(layout.lanes) + 1, -1);
    for (size_t m = 0; m < seats.laneOf.size(); ++m) memberAt[size_t(seats.laneOf[m])] = group.members[m];

    // Lane rows left under this UID would otherwise mix with the ones inserted next.
    deleteRows(e.UID);
    for (int lane = 1; lane <= layout.lanes; ++lane) {
        const int index = memberAt[size_t(lane)];
        const FinisherRow* row = index >= 0 ? &rows[size_t(index)] : nullptr;
        const std::array<int, 4> legs = row ? legsOf(row->legs) : std::array<int, 4>{};
        // All members get the group's tie time as 予選タイム, without passing through normalisedTime.
        // An empty lane gets an empty text here, where insertLaneRow writes null.
        gdbMain.Execute(
            QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, 第１泳者, 第２泳者, 第３泳者,"
                           " 第４泳者, クラス番号, 予選タイム, エントリータイム, 棄権印刷マーク, 棄権電光マーク, ゴール,"
                           " 中間記録, 新記録印刷マーク, 新記録電光マーク, ラップ１, ラップ２, ラップ３,"
                           " 事由入力ステータス, 失格泳者)"
                           " VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', '', '', '', '', '', '', '', 0, 0)"),
            {e.UID, lane, e.競技番号, row ? row->number : 0, legs[0], legs[1], legs[2], legs[3],
             (row && ctx.gs.クラス分け) ? row->classNo() : qint16(0), row ? group.tieTime : QString()});
    }
    writer.finish();

    CreatedRiriOff created;
    created.eventNumber = e.競技番号;
    // leftOut holds positions within the group, so it takes two steps to reach the number:
    // position to index in `rows`, then to the finisher.
    for (int m : seats.leftOut) created.leftOut << QString::number(rows[size_t(group.members[size_t(m)])].number);
    return created;
}

void announce(const std::vector<CreatedRiriOff>& created) {
    for (const CreatedRiriOff& c : created) {
        if (!c.leftOut.isEmpty())
            MsgBox(QStringLiteral("スイムオフの水路が足りません。次の選手はスイムオフに入りません。\n") +
                       c.leftOut.join(QStringLiteral("、")),
                   vbOKOnly, QStringLiteral("Warning"));
        MsgBox(QStringLiteral("競技№") + QString::number(c.eventNumber) + QStringLiteral("でスイムオフが作成されます。"),
               vbOKOnly, QStringLiteral("Information"));
    }
}

// The meet settings and the lanes of the round; false after the message.
bool readRound(const QString& source, const QString& round, RoundContext& ctx, bool laneRowsRequired) {
    if (!funGetGameSetting(ctx.gs)) {
        MsgBox(source + kNoSettings, vbCritical);
        return false;
    }
    ctx.layout.lanes = roundLaneCount(ctx.gs, round);
    // readLaneUse stands first so that it runs in either case and fills the usable lanes; with the
    // operands swapped, a caller that doesn't require the rows would skip the read.
    if (!readLaneUse(ctx.layout.usable) && laneRowsRequired) {
        MsgBox(QStringLiteral("Error:パラメータがありません"), vbOKOnly);
        return false;
    }
    return true;
}

// Runs the write phase of a seeding in one transaction; every failure is shown after
// the rollback.
template <typename Write>
bool inOneTransaction(const QString& source, Write write) {
    // Declared outside the transaction's block so that the list outlives it and can be announced
    // after the commit.
    std::vector<CreatedRiriOff> created;
    try {
        {
            // The inner block ends the transaction before any message box opens, so it is never
            // held while a user reads. An exception from `write` leaves the block without reaching
            // Commit.
            Transaction tx(gwsMain);
            write(created);
            tx.Commit();
        }
        announce(created);
        return true;
    } catch (const SeedingStop& stop) {
        // SeedingStop has no std::exception base, so without its own handler it would escape this
        // function.
        show(stop);
    } catch (const DbError& e) {
        MsgBox(source + QString::number(e.number()) + QStringLiteral("]") + e.description(), vbCritical);
    } catch (const std::exception& e) {
        MsgBox(source + QStringLiteral("5]") + QString::fromUtf8(e.what()), vbCritical);
    }
    return false;
}

void writeAlternates(const std::vector<FinisherRow>& rows, const NextRoundPlan& plan, qint32 uid, qint32 eventNumber,
                     bool classes) {
    // Alternates are kept in heat 1 with lane numbers from 50 up, in plan order: k = 0 gives 49 +
    // 0 + 1 = 50 and the third alternate gets 52.
    for (size_t k = 0; k < plan.alternates.size(); ++k) {
        const int index = plan.alternates[k];
        insertLaneRow({uid, 1, 49 + int(k) + 1, eventNumber, &rows[size_t(index)], plan.marks[size_t(index)], false,
                       classes});
    }
}

const QString kRiriOffQuestion = QStringLiteral("スイムオフが発生しました。スイムオフ競技を作成しますか？");

}  // namespace

// Everything that can ask or refuse without writing comes first: programme rows, lanes, plan,
// heats in use, riri-off questions. The transaction then repeats the heat check and writes.
bool funKessyouHan(const std::vector<FinisherRow>& rows, qint32 sourceUid, qint32 bFinalUid, qint32 targetUid) {
    const QString source = QStringLiteral("[funKessyouHan:");
    const std::optional<ProgrammeRow> target = readProgramme(targetUid);
    std::optional<ProgrammeRow> bFinal;
    // A UID below 1 means no B final; from 1 up the row must exist, or the seeding ends with the
    // programme message.
    if (bFinalUid >= 1) bFinal = readProgramme(bFinalUid);
    if (!target || (bFinalUid >= 1 && !bFinal)) {
        MsgBox(source + kNoProgramme, vbCritical);
        return false;
    }
    RoundContext ctx;
    // The lane count is that of 決勝 even when the target's own round is Ａ決勝.
    if (!readRound(source, QStringLiteral("決勝"), ctx, true)) return false;
    const NextRoundPlan plan = planFinal(rows, ctx.layout, {target->round, bFinal ? bFinal->round : QString()});
    if (plan.noUsableLane) {
        MsgBox(kNoLane, vbOKOnly, QStringLiteral("Warning"));
        return false;
    }
    // Refused while a heat of the final or the B final is open in a heat editor.
    if (const QString refusal = heatsInUse({*target}, bFinal); !refusal.isEmpty()) {
        // This early refusal spares the user the questions below. It isn't final, since a heat may
        // be opened while they are being answered, so the transaction checks again.
        MsgBox(refusal, vbOKOnly + vbCritical);
        return false;
    }
    // Each tied group is asked about on its own, with No as the default button. A group that is
    // declined gets no riri-off, but the final is seeded all the same.
    std::vector<RiriOffGroup> ririOffs;
    for (const RiriOffGroup& group : plan.ririOffs)
        if (MsgBox(kRiriOffQuestion, vbYesNo + vbInformation + vbDefaultButton2) == vbYes) ririOffs.push_back(group);

    return inOneTransaction(source, [&](std::vector<CreatedRiriOff>& created) {
        refuseHeatsInUse(*target, bFinal);
        for (const RiriOffGroup& group : ririOffs) created.push_back(funRiriOff(rows, group, *target, sourceUid, ctx));
        replaceRows(*target);
        if (bFinalUid > 0 && bFinal) replaceRows(*bFinal);
        // With two planned heats, heat 1 is the B final and heat 2 the target; with one, heat 1 is
        // the target. The dereference of bFinal relies on the plan having two heats only when a B
        // final was read.
        const auto heatEvent = [&](int heat) -> const ProgrammeRow& {
            return (plan.heats == 2 && heat == 1) ? *bFinal : *target;
        };
        for (int heat = 1; heat <= plan.heats; ++heat)
            for (int lane = 1; lane <= plan.lanes; ++lane) {
                const int index = plan.at(heat, lane);
                const FinisherRow* row = index >= 0 ? &rows[size_t(index)] : nullptr;
                // The two finals are separate events, so both are stored as heat 1; the plan's
                // heat number only selects the event.
                insertLaneRow({heatEvent(heat).uid, 1, lane, heatEvent(heat).eventNumber, row,
                               row ? plan.marks[size_t(index)] : QString(), true, ctx.gs.クラス分け});
            }
        // Alternates go with heat 1 of the plan: the B final when there is one, otherwise the
        // target.
        writeAlternates(rows, plan, heatEvent(1).uid, heatEvent(1).eventNumber, ctx.gs.クラス分け);
        const QString gone = source + kNoProgramme + QStringLiteral("班組前には存在していた。");
        gdbMain.Execute(QStringLiteral("UPDATE プログラム SET lYosenUID = ? WHERE UID = ?"), {sourceUid, targetUid});
        // Zero rows means the programme row vanished after it was read; the throw also undoes the
        // lane rows written above. The count belongs to the last Execute, so no other statement
        // may come between.
        if (gdbMain.RecordsAffected() == 0) throw SeedingStop{gone};
        if (bFinalUid != 0) {
            gdbMain.Execute(QStringLiteral("UPDATE プログラム SET lYosenUID = ? WHERE UID = ?"), {sourceUid, bFinalUid});
            if (gdbMain.RecordsAffected() == 0) throw SeedingStop{gone};
        }
    });
}

// Differs from the final in that all heats belong to the one target event, and riri-offs are
// created without a question.
bool funJunKetuHan(const std::vector<FinisherRow>& rows, qint32 sourceUid, qint32 /*bFinalUid*/, qint32 targetUid) {
    const QString source = QStringLiteral("[funJunKetuHan:");
    const std::optional<ProgrammeRow> target = readProgramme(targetUid);
    if (!target) {
        MsgBox(source + kNoProgramme, vbCritical);
        return false;
    }
    RoundContext ctx;
    // Missing lane-use rows don't stop a semi-final, unlike a final; the plan's own test for a
    // usable lane decides.
    if (!readRound(source, QStringLiteral("準決勝"), ctx, false)) return false;
    const NextRoundPlan plan = planSemiFinal(rows, ctx.layout);
    if (plan.noUsableLane) {
        MsgBox(kNoLane, vbOKOnly, QStringLiteral("Warning"));
        return false;
    }
    if (const QString refusal = heatsInUse({*target}, std::nullopt); !refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly + vbCritical);
        return false;
    }
    return inOneTransaction(source, [&](std::vector<CreatedRiriOff>& created) {
        refuseHeatsInUse(*target, std::nullopt);
        // Each tied group of the plan becomes a riri-off, so the notice after the commit is the
        // first the user hears of it.
        for (const RiriOffGroup& group : plan.ririOffs)
            created.push_back(funRiriOff(rows, group, *target, sourceUid, ctx));
        replaceRows(*target);
        for (int heat = 1; heat <= plan.heats; ++heat)
            for (int lane = 1; lane <= plan.lanes; ++lane) {
                const int index = plan.at(heat, lane);
                const FinisherRow* row = index >= 0 ? &rows[size_t(index)] : nullptr;
                // Here the real heat number is stored, because the heats share one UID.
                insertLaneRow({targetUid, heat, lane, target->eventNumber, row,
                               row ? plan.marks[size_t(index)] : QString(), true, ctx.gs.クラス分け});
            }
        // Alternates sit in heat 1 however many heats the semi-final has.
        writeAlternates(rows, plan, targetUid, target->eventNumber, ctx.gs.クラス分け);
        // The heat count is written along with the link to the source round, as the plan may have
        // changed it. If no row is hit, the whole seeding is undone.
        gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 組 = ?, lYosenUID = ? WHERE UID = ?"),
                        {plan.heats, sourceUid, targetUid});
        if (gdbMain.RecordsAffected() == 0)
            throw SeedingStop{source + kNoProgramme + QStringLiteral("班組前には存在していた。")};
    });
}
