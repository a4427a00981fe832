// The save of the intake heat (PutKirokuData): the result columns of the lanes it
// changed, in one transaction, under the heat's write mark, never over another writer's
// change without the operator's word.
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "meet/RowsAsLoaded.h"
#include "common/ShiftJisText.h"
#include "online/IntakeHeat.h"
#include "online/IntakeRules.h"
#include "online/TimingJournal.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "setup/BusyPointer.h"
#include "meet/HeatMarkAtSave.h"
#include "meet/OtherWrites.h"

namespace {

// The result columns the intake writes for a lane, in the order of the values.
const QStringList kLaneColumns = {
    "ゴール", "棄権印刷マーク", "棄権電光マーク", "事由入力ステータス", "失格泳者", "事由表示", "新記録印刷マーク",
    "新記録電光マーク", "中間新記録マーク", "ラップ１", "ラップ２", "ラップ３", "リアクション", "引継ぎ１", "引継ぎ２",
    "引継ぎ３", "LapCount", "資格級", "標準１", "標準２", "標準３", "標準４", "標準５", "中間標準１", "中間標準２",
    "中間標準３", "中間標準４", "中間標準５"};

// UPDATE of those columns of one lane; a Null value keeps the column as stored.
QString laneUpdate() {
    QStringList sets;
    for (const QString& c : kLaneColumns) sets << QStringLiteral("%1 = COALESCE(?, %1)").arg(c);
    return QStringLiteral("UPDATE 記録マスター SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE UID = ? AND 組 = ? AND 水路 = ?");
}

// The columns a lane's save writes: the result columns, then the split.
const QStringList kWrittenColumns = kLaneColumns + QStringList{QStringLiteral("中間記録")};

// How the save compares those columns with what the screen loaded.
const QList<ComparedField> kComparedFields = laneFields(kWrittenColumns);

const QString kSplitUpdate = QStringLiteral("UPDATE 記録マスター SET 中間記録 = ? WHERE UID = ? AND 組 = ? AND 水路 = ?");

// A text right-aligned in `width` characters (its last ones), or blanks.
QString rightAligned(const QString& text, int width) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QString(width, u' ') : t.right(width).rightJustified(width, u' ');
}

QVariant padded(const QString& text, int mode, int bytes) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : funFieldValue(t, mode, bytes).toString();
}

// The 30 bytes of a mark text from the chosen item on, blanks appended.
QString marksFrom(const QString& marks, int item) {
    return funMidB(marks + QString(30, u' '), (item - 1) * 10 + 1, 30);
}

}  // namespace

IntakeHeat::SaveOutcome IntakeHeat::save(int lane, TimingJournal* journal, const IntakeAnswers& answers) {
    // No heat shown: nothing to write.
    if (!m_loaded || m_prog.UID == 0) return {Save::Saved, {}};
    QList<int> lanes;
    if (lane != 0) {
        lanes << lane;
    } else {
        for (int n = 1; n <= m_laneCount; ++n)
            if (this->lane(n).changed) lanes << n;
    }
    if (lanes.isEmpty()) return {Save::Saved, {}};
    // Under the heat's mark (the load named it: m_markUid, m_markHeat), or over another
    // holder's on the operator's Yes.
    switch (takeHeatMarkAtSave(m_prog.UID, m_heat, m_owner, m_markHeld, m_markRefused,
                               [&answers] { return answers.of(IntakeQuestion::WriteOverMark); })) {
    case HeatMarkAtSave::Write:
        break;
    case HeatMarkAtSave::Ask:
        return {Save::Ask, IntakeQuestion{IntakeQuestion::WriteOverMark, heatWriteOverQuestion(), vbYesNo + vbCritical}};
    case HeatMarkAtSave::Declined:
        return {Save::Declined, {}};
    case HeatMarkAtSave::Stopped:
        return {Save::Failed, {}};
    }
    // What the operator has seen of each lane: the rows as loaded, and any row another
    // writer changed that the operator agreed to write over.
    RowsAsLoaded seen = m_asLoaded ? *m_asLoaded : RowsAsLoaded();
    QList<qint64> ids;
    for (int n : lanes) ids += this->lane(n).records;
    for (;;) {
        QStringList named;
        try {
            BusyPointer busy;
            JournalInSave inSave(journal, gdbMain, !ids.isEmpty());
            Transaction tx(gwsMain);
            const RowsAsLoaded now = RowsAsLoaded::readLanes(m_prog.UID, m_heat, lanes);
            const QList<RowChange> others = seen.changesIn(now, lanes, kComparedFields);
            if (others.isEmpty()) {
                if (!m_asLoaded) m_asLoaded = std::make_unique<RowsAsLoaded>();
                RowsAsLoaded written = *m_asLoaded;
                written.take(now, lanes);
                QList<int> added;  // lanes whose row this save made: read as stored
                for (int n : lanes)
                    if (!written.setWritten(n, kWrittenColumns, writeLane(n))) added << n;
                if (!added.isEmpty()) written.take(RowsAsLoaded::readLanes(m_prog.UID, m_heat, added), added);
                inSave.markSaved(ids);
                tx.Commit();
                *m_asLoaded = written;
                inSave.committed();
                for (int n : lanes) {
                    laneRef(n).changed = false;
                    laneRef(n).records.clear();
                    marksAsStored(n);
                }
                return {Save::Saved, {}};
            }
            named = laneNames(others);
            seen.take(now, changedKeys(others));
        } catch (const DbError& e) {
            showTrappedError(QStringLiteral("PutKirokuData"), e.number(), e.description());
            return {Save::Failed, {}};
        }
        // Asked outside the transaction, then read and compared again.
        if (!askToWriteOverOtherWrites(named)) return {Save::Declined, {}};
    }
}

QVariantList IntakeHeat::writeLane(int n) {
    const IntakeLane& l = lane(n);
    QVariantList v;
    v << l.laps[size_t(goalSlot())];
    // A reason the list has no item for stays as stored (Null keeps the column).
    const IntakeReasonMarks reason = intakeReasonMarks(relay(), l.reason);
    if (l.keepReason && l.reason < 0)
        v << QVariant() << QVariant() << QVariant() << QVariant() << QVariant();
    else
        v << reason.printMark << reason.boardMark << reason.status << reason.leg << reason.display;
    QString printMark, boardMark, splitMark;
    if (l.reason <= 0) {
        if (l.recordItem >= 1) {
            printMark = marksFrom(l.printMark, l.recordItem);
            boardMark = marksFrom(l.boardMark, l.recordItem);
        }
        if (l.splitItem >= 1) splitMark = marksFrom(l.splitMark, l.splitItem);
    } else if (relay() && l.reason >= 3 && l.reason <= 5) {
        // A relay disqualified in leg 2, 3 or 4 keeps the split's record.
        splitMark = funFieldValue(l.splitMark, 2, 30).toString();
    }
    v << printMark << boardMark << splitMark;
    QStringList cells;
    for (int k = 1; k <= 60; ++k) cells << l.laps[size_t(k)];
    const QString laps = intakeLapText(cells);
    v << laps.mid(0, 180) << laps.mid(180, 180) << laps.mid(360, 180);
    v << rightAligned(l.reaction, 5);
    // A take-over keeps all its six characters, its sign included.
    for (const QString& t : l.takeOvers) v << rightAligned(t, 6);
    v << l.lapNo << padded(l.grade, 4, 4);
    for (const QString& s : l.standards) v << padded(s, 2, 12);
    for (const QString& s : l.splitStandards) v << padded(s, 2, 12);
    QVariantList written = v;
    written << QVariant();  // the split, below
    v << m_prog.UID << m_heat << n;
    static const QString update = laneUpdate();
    gdbMain.Execute(update, v);
    if (gdbMain.RecordsAffected() == 0) {
        gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号) VALUES (?, ?, ?, ?)"),
                        {m_prog.UID, m_heat, n, m_prog.競技番号});
        gdbMain.Execute(update, v);
    }
    // The split: a relay's first leg, any 1500 m's 800 m.
    const int split = relay() ? intakeLapColumn(int(m_prog.lDistance) / 4) - 2 : (m_prog.iDisSort == 7 ? 32 : 0);
    if (split > 0) {
        gdbMain.Execute(kSplitUpdate, {l.laps[size_t(split)], m_prog.UID, m_heat, n});
        written.last() = l.laps[size_t(split)];
    }
    return written;
}
