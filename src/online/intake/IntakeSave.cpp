// The save of the intake heat (PutKirokuData): the result columns of the lanes it
// changed, in one transaction, under the heat's write mark, never over another writer's
// change without the operator's word.
#include "common/FieldValue.h"
#include "common/MeetSchema.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "meet/GuardedSave.h"
#include "meet/BaselineRows.h"
#include "common/ShiftJisText.h"
#include "online/intake/IntakeHeat.h"
#include "online/intake/IntakeRules.h"
#include "online/races/TimingJournal.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "meet/HeatMarkAtSave.h"

namespace {

// The result columns the intake writes for a lane, in the order of the values.
const QStringList kLaneColumns = {
    "ゴール", "棄権印刷マーク", "棄権電光マーク", "事由入力ステータス", "失格泳者", "事由表示", "新記録印刷マーク",
    "新記録電光マーク", "中間新記録マーク", "ラップ１", "ラップ２", "ラップ３", "リアクション", "引継ぎ１", "引継ぎ２",
    "引継ぎ３", "LapCount", "資格級", "標準１", "標準２", "標準３", "標準４", "標準５", "中間標準１", "中間標準２",
    "中間標準３", "中間標準４", "中間標準５"};

// The columns a lane's save writes: the result columns, then the split.
const QStringList kWrittenColumns = kLaneColumns + QStringList{QStringLiteral("中間記録")};

// How the save compares those columns with what the screen loaded; the lane's result is
// one for the question, as on the heat editor.
const QList<ComparedField> kComparedFields = laneFields(kWrittenColumns);

// The columns a timing record writes (the goal, the laps, the reaction and the take-overs),
// each shown as the screens show it.
const QList<ComparedField> kTimeFields = laneFields({"ゴール", "ラップ１", "ラップ２", "ラップ３", "リアクション",
                                                      "引継ぎ１", "引継ぎ２", "引継ぎ３"});

// The cells (IntakeCell) a time column holds, in the order of its text.
QList<int> cellsOf(const QString& column, int goalSlot) {
    if (column == QStringLiteral("ゴール")) return {goalSlot};
    if (column == QStringLiteral("リアクション")) return {IntakeCell::kReaction};
    for (int j = 1; j <= 3; ++j) {
        if (column == QStringLiteral("引継ぎ%1").arg(QChar(0xFF10 + j))) return {IntakeCell::kTakeOver1 + j - 1};
        if (column == QStringLiteral("ラップ%1").arg(QChar(0xFF10 + j))) {
            QList<int> laps;
            for (int k = 1; k <= 20; ++k) laps << (j - 1) * 20 + k;
            return laps;
        }
    }
    return {};
}

// The text of the `index`-th cell of a time column as stored, as the heat reads it.
QString cellIn(const QString& column, const QVariant& stored, int index) {
    const QString text = funFieldValue(stored, 6, 0).toString();
    if (column == QStringLiteral("ゴール")) return intakeShownTime(text);
    if (column.startsWith(QStringLiteral("ラップ"))) return intakeShownTime(text.left(180).leftJustified(180, u' ').mid(index * 9, 9));
    return text;
}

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
    GuardedSave guarded;
    for (int n : lanes) {
        const QVariantList values = laneValues(n);
        const QVariantList& atLoad = m_baselineShown[size_t(n)];
        SavedRow row;
        row.table = QStringLiteral("記録マスター");
        row.where = QStringLiteral("UID = ? AND 組 = ? AND 水路 = ?");
        row.whereValues = {m_prog.UID, m_heat, n};
        row.newKey = {{QStringLiteral("UID"), m_prog.UID}, {QStringLiteral("組"), m_heat}, {QStringLiteral("水路"), n},
                      {QStringLiteral("競技番号"), m_prog.競技番号}};
        row.name = QString::number(n) + QStringLiteral("水路");
        row.missingIsEmpty = true;
        // The result as the intake writes it: six blanks for a take-over the lane has not.
        row.groupsAsWritten = true;
        // A Null value keeps its column as stored: it is not the save's.
        QVariantList shown, shownAtLoad, loaded;
        for (qsizetype i = 0; i < kComparedFields.size(); ++i) {
            if (values.at(i).isNull()) continue;
            const ComparedField& field = kComparedFields.at(i);
            row.fields << SavedField{field.column, field.shown, {}, field.group};
            shown << values.at(i);
            shownAtLoad << atLoad.value(i);
            loaded << (m_baseline ? m_baseline->valueOf(n, field.column) : QVariant());
        }
        row.shown = shown;
        row.shownAtLoad = shownAtLoad;
        if (m_baseline && m_baseline->has(n)) row.loaded = loaded;
        guarded.add(row);
    }
    QList<qint64> ids;
    for (int n : lanes) ids += this->lane(n).records;
    // What was loaded from a meet whose identity was renewed since (initialised, or another
    // meet's set restored) belongs to no meet open now: judged inside the write, and said
    // once the write is rolled back.
    bool replaced = false;
    guarded.before([&] {
        replaced = !ofMeetOpenNow();
        return !replaced;
    });
    try {
        JournalInSave inSave(journal, gdbMain, !ids.isEmpty());
        guarded.after([&] {
            inSave.markSaved(ids);
            return true;
        });
        switch (guarded.run()) {
        case GuardedSave::Saved: break;
        case GuardedSave::Declined: return {Save::Declined, {}};
        case GuardedSave::Refused:
            if (replaced)
                MsgBox(QStringLiteral("この組を読み込んだ後に、大会データの初期化または復元が行われました。\r\n"
                                      "この画面の内容は保存できません。"),
                       vbOKOnly + vbExclamation);
            return {Save::Failed, {}};
        }
        inSave.committed();
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("PutKirokuData"), e.number(), e.description());
        return {Save::Failed, {}};
    }
    // What is stored now, and what this screen would write of it, are what the next save
    // compares with.
    if (!m_baseline) m_baseline = std::make_unique<BaselineRows>();
    for (int i = 0; i < guarded.rowCount(); ++i) {
        const int n = lanes.at(i);
        QStringList columns;
        for (const SavedField& f : guarded.row(i).fields) columns << f.column;
        if (const std::optional<QVariantList>& now = guarded.baselineAfter(i)) m_baseline->put(n, columns, *now);
        marksAsStored(n);
        m_baselineShown[size_t(n)] = laneValues(n);
        laneRef(n).changed = false;
        laneRef(n).records.clear();
    }
    return {Save::Saved, {}};
}

IntakeHeat::StoreRead IntakeHeat::followStore(int lane) {
    if (lane < 1 || lane > m_laneCount) return StoreRead::Followed;
    BaselineRows now;
    try {
        // One indexed read, one row whatever the lane holds: whether the meet still carries
        // the heat's identity, and the lane's time columns as stored now.
        QStringList columns{QStringLiteral("水路")};
        for (const ComparedField& field : kTimeFields) columns << field.column;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 WHERE 識別 = ?) AS 同じ大会, 記録マスター.%2"
                           " FROM (SELECT 0 AS 一行) AS 一行 LEFT JOIN 記録マスター"
                           " ON 記録マスター.UID = ? AND 記録マスター.組 = ? AND 記録マスター.水路 = ?")
                .arg(quoteIdentifier(schema::kMeetIdentityTable), columns.join(QStringLiteral(", 記録マスター."))),
            {m_meet, m_prog.UID, m_heat, lane}, dbOpenSnapshot);
        if (fieldInt(rs, QStringLiteral("同じ大会")) == 0) return StoreRead::MeetReplaced;
        now = BaselineRows::of(rs, QStringLiteral("水路"));
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetKirokuData"), e.number(), e.description());
        return StoreRead::Failed;
    }
    if (!m_baseline) m_baseline = std::make_unique<BaselineRows>();
    IntakeLane& l = laneRef(lane);
    for (const ComparedField& column : kTimeFields) {
        const QVariant loaded = m_baseline->valueOf(lane, column.column);
        const QVariant stored = now.valueOf(lane, column.column);
        if (showsAlike(loaded, stored, column.shown)) continue;
        // A cell this screen wrote that the other writer changed too keeps the whole column
        // as it was, for the save's question.
        const QList<int> cells = cellsOf(column.column, goalSlot());
        bool both = false;
        for (int k = 0; k < cells.size(); ++k)
            if (l.origin[size_t(cells[k])] != IntakeCell::kLoaded &&
                !sameCellValue(cells[k], cellIn(column.column, loaded, k), cellIn(column.column, stored, k)))
                both = true;
        if (both) continue;
        for (int k = 0; k < cells.size(); ++k) {
            const int cell = cells[k];
            if (l.origin[size_t(cell)] != IntakeCell::kLoaded) continue;
            const QString value = cellIn(column.column, stored, k);
            if (column.column == QStringLiteral("ゴール")) {
                // The goal as another screen stores it, without its lap.
                l.storedGoal = value;
                l.time = value;
                if (!value.isEmpty()) l.distance = QStringLiteral("Fin.");
            } else if (cell <= 60) {
                l.laps[size_t(cell)] = value;
            } else if (cell == IntakeCell::kReaction) {
                l.reaction = value;
            } else {
                l.takeOvers[size_t(cell - IntakeCell::kTakeOver1)] = value;
            }
        }
        // What the screen shows of the column now is what it loaded.
        m_baseline->setValue(lane, column.column, stored);
        const qsizetype index = kWrittenColumns.indexOf(column.column);
        QVariantList& atLoad = m_baselineShown[size_t(lane)];
        while (atLoad.size() <= index) atLoad << QVariant();
        atLoad[index] = laneValues(lane).at(index);
    }
    return StoreRead::Followed;
}

QVariantList IntakeHeat::laneValuesAsLoaded(int n) const {
    QVariantList v = laneValues(n);
    // The lap counter shows 1 for a stored 0 or none, and the save stores what it
    // shows: a 50 m goal's count of 1 is a change to store.
    const qsizetype lapCount = kLaneColumns.indexOf(QStringLiteral("LapCount"));
    v[lapCount] = m_baseline && m_baseline->has(n) ? m_baseline->valueOf(n, QStringLiteral("LapCount")) : QVariant();
    return v;
}

QVariantList IntakeHeat::laneValues(int n) const {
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
    v << rightAligned(l.reaction, kIntakeReactionWidth);
    // A take-over keeps all its six characters, its sign included.
    for (const QString& t : l.takeOvers) v << rightAligned(t, kIntakeTakeOverWidth);
    v << l.lapNo << padded(l.grade, 4, 4);
    for (const QString& s : l.standards) v << padded(s, 2, 12);
    for (const QString& s : l.splitStandards) v << padded(s, 2, 12);
    // The split: a relay's first leg, any 1500 m's 800 m; none kept as stored.
    const int split = relay() ? intakeLapColumn(int(m_prog.lDistance) / 4) - 2 : (m_prog.iDisSort == 7 ? 32 : 0);
    v << (split > 0 ? QVariant(l.laps[size_t(split)]) : QVariant());
    return v;
}
