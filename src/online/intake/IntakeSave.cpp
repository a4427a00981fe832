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
#include "common/TrappedRun.h"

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

bool isLapColumn(const QString& column) { return column.startsWith(QStringLiteral("ラップ")); }

// A lap column's text as stored, 180 characters.
QString lapTextOf(const QVariant& stored) { return funFieldValue(stored, 6, 0).toString().left(180).leftJustified(180, u' '); }

// The text of the `index`-th cell of a time column as stored, as the heat reads it.
QString cellIn(const QString& column, const QVariant& stored, int index) {
    if (isLapColumn(column)) return intakeShownTime(lapTextOf(stored).mid(index * 9, 9));
    const QString text = funFieldValue(stored, 6, 0).toString();
    if (column == QStringLiteral("ゴール") || column == QStringLiteral("中間記録")) return intakeShownTime(text);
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

// A time for the questions: trimmed, or "（空欄）" for none.
QString timeNamed(const QString& time) {
    const QString t = time.trimmed();
    return t.isEmpty() ? QStringLiteral("（空欄）") : t;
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
    std::vector<QVariantList> written;  // what each lane's row writes, by the order of kComparedFields
    for (int n : lanes) {
        const QVariantList values = laneWrite(n);
        written.push_back(values);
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
        // A Null value keeps its column as stored: it is not the save's. A value this screen
        // did not change is the value stored as the screen last saw it, so only what it
        // changed differs from what it loaded.
        QVariantList shown, loaded;
        for (qsizetype i = 0; i < kComparedFields.size(); ++i) {
            if (values.at(i).isNull()) continue;
            const ComparedField& field = kComparedFields.at(i);
            row.fields << SavedField{field.column, field.shown, {}, field.group};
            shown << values.at(i);
            loaded << seenValue(n, field.column);
        }
        row.shown = shown;
        if (m_baseline && m_baseline->has(n)) row.loaded = loaded;
        guarded.add(row);
    }
    // The question names the heat, and each time another writer stored with what this
    // screen would write over it.
    guarded.setAsk([&](const QStringList&) { return askToWriteOver(guarded, lanes); });
    // What was loaded from a meet whose identity was renewed since (initialised, or another
    // meet's set restored) belongs to no meet open now: judged inside the write, and said
    // once the write is rolled back.
    bool replaced = false;
    guarded.before([&] {
        replaced = !ofMeetOpenNow();
        if (replaced) return false;
        // The record marks are judged against the records as stored now, as they are written.
        const std::vector<NewRecLine> lines = subLoadNewRec(m_prog, m_game.クラス分け != 0);
        for (int i = 0; i < guarded.rowCount(); ++i) {
            QVariantList values = written.at(size_t(i));
            judgeMarksAtWrite(lanes.at(i), lines, values);
            QVariantList shown;
            for (qsizetype f = 0; f < kComparedFields.size(); ++f)
                if (!values.at(f).isNull()) shown << values.at(f);
            guarded.setShown(i, shown);
        }
        return true;
    });
    QList<qint64> ids;
    for (int n : lanes) ids += this->lane(n).records;
    QList<int> proven;  // the lanes stored as this screen shows them
    try {
        JournalInSave inSave(journal, gdbMain, !ids.isEmpty());
        guarded.after([&] {
            // A record is saved when what this screen shows of its lane is stored.
            QList<qint64> saved;
            proven.clear();
            for (int n : lanes)
                if (laneStoredAsShown(n)) {
                    saved += this->lane(n).records;
                    proven << n;
                }
            inSave.markSaved(saved);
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
    } catch (const ShownFailure&) {
        return {Save::Failed, {}};  // the records could not be read: said, nothing written
    }
    // What is stored now, and what this screen would write of it, are what the next save
    // compares with.
    if (!m_baseline) m_baseline = std::make_unique<BaselineRows>();
    bool newRecord = false;
    for (int i = 0; i < guarded.rowCount(); ++i) {
        const int n = lanes.at(i);
        QStringList columns;
        for (const SavedField& f : guarded.row(i).fields) columns << f.column;
        if (const std::optional<QVariantList>& now = guarded.baselineAfter(i)) m_baseline->put(n, columns, *now);
        // The marks as the save judged them: a lane that showed no record and has one now is
        // newly marked.
        const bool markedBefore = !this->lane(n).printMark.trimmed().isEmpty();
        marksAsStored(n);
        if (this->lane(n).recordItems.size() > 1 && !markedBefore) {
            laneRef(n).flashing = true;
            newRecord = true;
        }
        m_baselineShown[size_t(n)] = laneValues(n);
        IntakeLane& l = laneRef(n);
        l.changed = false;
        // Records whose lane is not stored as shown stay with it, waiting.
        if (proven.contains(n)) l.records.clear();
    }
    return {Save::Saved, {}, newRecord};
}

bool IntakeHeat::askToWriteOver(const GuardedSave& guarded, const QList<int>& lanes) const {
    QStringList lines;
    for (const OtherWrite& write : guarded.otherWrites()) {
        const int n = lanes.at(write.row);
        const SavedRow& row = guarded.row(write.row);
        const std::optional<QVariantList>& now = guarded.storedNow(write.row);
        if (write.deleted || !now || !row.shown) {
            lines << guarded.namesOf(write);
            continue;
        }
        QStringList others;
        QList<int> namedCells;  // the goal is one time, in its column and in its lap
        for (qsizetype i = 0; i < row.fields.size(); ++i) {
            const QString& column = row.fields.at(i).column;
            if (!write.fields.contains(column)) continue;
            const QList<int> cells =
                column == QStringLiteral("中間記録") ? QList<int>{splitColumnSlot()} : cellsOf(column, goalSlot());
            // Each time the other writer stored, with the time this save writes over it.
            bool anyNamed = false;
            const QVariant seen = row.seenAtLoad() ? row.seenAtLoad()->value(i) : QVariant();
            for (int k = 0; k < cells.size(); ++k) {
                const QString stored = cellIn(column, now->at(i), k);
                const QString written = cellIn(column, row.shown->at(i), k);
                if (sameCellValue(cells.at(k), stored, cellIn(column, seen, k))) continue;
                anyNamed = true;
                if (namedCells.contains(cells.at(k))) continue;
                namedCells << cells.at(k);
                lines << QStringLiteral("%1水路 %2 %3 → %4")
                             .arg(n)
                             .arg(IntakeCell::name(cells.at(k), goalSlot()), timeNamed(stored), timeNamed(written));
            }
            if (!anyNamed) others << column;
        }
        if (!others.isEmpty()) lines << QString::number(n) + QStringLiteral("水路（") + others.join(u'・') + QStringLiteral("）");
    }
    return MsgBox(QStringLiteral("競技No.%1 %2組の次の水路は、この画面に読み込んだ後に他の処理で変更されています。\r\n")
                          .arg(m_prog.競技番号)
                          .arg(m_heat) +
                      lines.join(QStringLiteral("\r\n")) +
                      QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？"),
                  vbYesNo + vbExclamation + vbDefaultButton2) == vbYes;
}

QVariant IntakeHeat::seenValue(int lane, const QString& column) const {
    return m_baseline ? m_baseline->valueOf(lane, column) : QVariant();
}

QString IntakeHeat::rowCell(const std::function<QVariant(const QString&)>& value, int cell) const {
    if (cell >= 1 && cell <= 60) {
        // The goal and the split are one value with their lap slot: their own column first.
        if (const QString apart = apartColumn(cell); !apart.isEmpty()) {
            const QString time = cellIn(apart, value(apart), 0);
            if (!time.isEmpty()) return time;
        }
        const QString laps = QStringLiteral("ラップ%1").arg(QChar(0xFF10 + (cell - 1) / 20 + 1));
        return cellIn(laps, value(laps), (cell - 1) % 20);
    }
    const QString column = cell == IntakeCell::kReaction
                               ? QStringLiteral("リアクション")
                               : QStringLiteral("引継ぎ%1").arg(QChar(0xFF11 + cell - IntakeCell::kTakeOver1));
    return cellIn(column, value(column), 0);
}

QString IntakeHeat::seenCell(int lane, int cell) const {
    return rowCell([&](const QString& column) { return seenValue(lane, column); }, cell);
}

bool IntakeHeat::cellPending(int lane, int cell) const {
    return !sameCellValue(cell, cellText(lane, cell), seenCell(lane, cell));
}

bool IntakeHeat::laneStoredAsShown(int lane) const {
    // Read inside the save's write, after its rows are written.
    QStringList columns;
    for (const ComparedField& field : kTimeFields) columns << field.column;
    columns << QStringLiteral("中間記録");
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT %1 FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 = ?")
                                             .arg(columns.join(QStringLiteral(", "))),
                                         {m_prog.UID, m_heat, lane}, dbOpenSnapshot);
    if (rs.Eof()) return false;
    const auto stored = [&rs](const QString& column) { return rs.value(column); };
    for (int cell = 1; cell < IntakeCell::kCount; ++cell)
        if (!sameCellValue(cell, cellText(lane, cell), rowCell(stored, cell))) return false;
    return true;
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
        const QVariant loaded = seenValue(lane, column.column);
        const QVariant stored = now.valueOf(lane, column.column);
        if (showsAlike(loaded, stored, column.shown)) continue;
        const QList<int> cells = cellsOf(column.column, goalSlot());
        const bool goal = column.column == QStringLiteral("ゴール");
        const bool laps = isLapColumn(column.column);
        // What the screen has seen of the column from now on: what is stored, but in a cell
        // this screen changed and has not saved, which the other writer changed too: there
        // it keeps what it saw, so that the save finds the other's change and asks.
        QString seen = laps ? lapTextOf(stored) : QString();
        bool kept = false;
        for (int k = 0; k < cells.size(); ++k) {
            const int cell = cells.at(k);
            const QString before = cellIn(column.column, loaded, k);
            const QString after = cellIn(column.column, stored, k);
            if (sameCellValue(cell, before, after)) continue;
            const bool pending = goal ? cellPending(lane, cell)
                                 : laps ? !sameCellValue(cell, l.laps[size_t(cell)], before)
                                        : cellPending(lane, cell);
            if (pending) {
                kept = true;
                if (laps) seen.replace(k * 9, 9, lapTextOf(loaded).mid(k * 9, 9));
                continue;
            }
            // A cell the screen shows as stored shows what is stored now.
            l.origin[size_t(cell)] = IntakeCell::kLoaded;
            if (goal) {
                l.time = after;
                if (!after.isEmpty()) l.distance = QStringLiteral("Fin.");
            } else if (laps) {
                l.laps[size_t(cell)] = after;
                // The lane's latest lap, while it has no goal, is what it shows it reached.
                bool latest = !after.isEmpty() && slotShown(cell) && goalOf(lane).isEmpty();
                for (int later = cell + 1; latest && later <= 60; ++later)
                    latest = l.laps[size_t(later)].isEmpty();
                if (latest) {
                    l.distance = QStringLiteral("%1m").arg(cell * 25);
                    l.time = after;
                }
            } else if (cell == IntakeCell::kReaction) {
                l.reaction = after;
            } else {
                l.takeOvers[size_t(cell - IntakeCell::kTakeOver1)] = after;
            }
        }
        if (!laps && kept) continue;
        m_baseline->setValue(lane, column.column, laps && kept ? QVariant(seen) : stored);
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

QVariantList IntakeHeat::laneWrite(int n) const {
    const IntakeLane& l = lane(n);
    QVariantList v = laneValues(n);
    const QVariantList& atLoad = m_baselineShown[size_t(n)];
    for (qsizetype i = 0; i < kComparedFields.size(); ++i) {
        if (v.at(i).isNull()) continue;
        const ComparedField& field = kComparedFields.at(i);
        const QVariant seen = seenValue(n, field.column);
        bool changed = false;
        if (field.column == QStringLiteral("ゴール")) {
            changed = cellPending(n, goalSlot());
        } else if (field.column == QStringLiteral("中間記録")) {
            changed = cellPending(n, splitColumnSlot());
        } else if (isLapColumn(field.column)) {
            // The cells this screen changed, in the text as it was seen: another writer's
            // laps in the other cells of the column stay.
            QString text = v.at(i).toString();
            const QString seenText = lapTextOf(seen);
            const QList<int> cells = cellsOf(field.column, goalSlot());
            for (int k = 0; k < cells.size(); ++k) {
                if (!sameCellValue(cells.at(k), l.laps[size_t(cells.at(k))], cellIn(field.column, seen, k)))
                    changed = true;
                else
                    text.replace(k * 9, 9, seenText.mid(k * 9, 9));
            }
            if (changed) v[i] = text;
        } else if (field.column == QStringLiteral("リアクション")) {
            changed = cellPending(n, IntakeCell::kReaction);
        } else if (field.column.startsWith(QStringLiteral("引継ぎ"))) {
            changed = cellPending(n, IntakeCell::kTakeOver1 + field.column.back().unicode() - 0xFF11);
        } else if (field.column == QStringLiteral("LapCount")) {
            changed = !showsAlike(v.at(i), seen, field.shown);
        } else {
            changed = !showsAlike(v.at(i), atLoad.value(i), field.shown);
        }
        // What this screen did not change goes out as it was stored, in the form the screen
        // writes only where that is the same value (blanks for Null).
        if (!changed && !showsAlike(v.at(i), seen, field.shown)) v[i] = seen.isNull() ? QVariant(QString()) : seen;
    }
    return v;
}

void IntakeHeat::judgeMarksAtWrite(int n, const std::vector<NewRecLine>& lines, QVariantList& values) const {
    const IntakeLane& l = lane(n);
    // Marked are a normal result, and a relay's split up to a disqualification in leg 2;
    // the other reasons write the marks as laneValues does (none, or the split kept).
    const bool normal = l.reason <= 0;
    const bool splitOnly = relay() && l.reason == 3;
    if (!normal && !splitOnly) return;
    // A judgement the lane showed keeps the operator's choice of its marks; another one is
    // written whole.
    const auto chosen = [](const QString& judged, const QString& shown, int item) {
        return judged == shown ? item : (judged.trimmed().isEmpty() ? 0 : 1);
    };
    const qsizetype split = kWrittenColumns.indexOf(QStringLiteral("中間新記録マーク"));
    if (splitSlot() != 0) {
        const QString time = cellText(n, splitSlot());
        const NewRecordMarks marks = time.trimmed().isEmpty() ? NewRecordMarks{} : marksOf(n, 1, time, lines);
        const int item = normal ? chosen(marks.names, l.splitMark, l.splitItem) : 1;
        values[split] = item >= 1 && !marks.names.trimmed().isEmpty() ? marksFrom(marks.names, item) : QString();
    }
    if (!normal) return;
    const QString goal = goalOf(n);
    const NewRecordMarks marks = goal.trimmed().isEmpty() ? NewRecordMarks{} : marksOf(n, 0, goal, lines);
    const int item = chosen(marks.names, l.printMark, l.recordItem);
    values[kWrittenColumns.indexOf(QStringLiteral("新記録印刷マーク"))] = item >= 1 ? marksFrom(marks.names, item) : QString();
    values[kWrittenColumns.indexOf(QStringLiteral("新記録電光マーク"))] = item >= 1 ? marksFrom(marks.shorts, item) : QString();
}

QVariantList IntakeHeat::laneValues(int n) const {
    const IntakeLane& l = lane(n);
    QVariantList v;
    v << goalOf(n);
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
    const int split = splitColumnSlot();
    v << (split > 0 ? QVariant(cellText(n, split)) : QVariant());
    return v;
}
