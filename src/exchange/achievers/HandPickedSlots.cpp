/*
 * Stages the hand-picked special-slot swimmers and teams with the events and times of their
 * entries rather than their results. Both functions go through the numbers, ask the run for the
 * staging key, read the rows from the meet database and turn them into event kinds and times with
 * entryValues. The rows then go to the run through stage, marked special.
 */
#include "exchange/achievers/HandPickedSlots.h"

#include <algorithm>
#include <tuple>

#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/OldSystemCodes.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "platform/db/MeetConnection.h"

namespace {

// Stands in for a blank entry time, in the eight characters a staged time has.
const QString kNoTime = QStringLiteral("99:99.99");

// Keeps a code to one character, since EventKind::key joins its parts without separators: 12 would
// give "2".
QString lastDigit(qint64 value) { return QString::number(value).right(1); }

// The event kind and time of an entry or a relay team row.
struct EntryValues {
    EventKind kind;
    QString time;
    bool withdrawn = false;
};

EntryValues entryValues(const Recordset& rs, bool classes) {
    auto v = [&](const char* name) { return rs.value(QString::fromUtf8(name)); };
    EntryValues e;
    e.kind.stroke = lastDigit(funCodeOfText(2, funFieldValue(v("種目"), 2, 14).toString()));
    e.kind.distance = lastDigit(funCodeOfText(4, funFieldValue(v("距離"), 2, 5).toString()));
    e.kind.klass = classes ? classText(funFieldValue(v("クラス番号"), 1, 0).toInt()) : QStringLiteral(" 1");
    e.kind.sex = lastDigit(funFieldValue(v("性別"), 1, 0).toInt());
    const QVariant time = v("エントリータイム");
    // A null time skips the conversion and leaves e.time empty, so the blank test below turns it
    // into kNoTime.
    if (!funFieldValue(time, 3, 0).toBool()) e.time = funTimeConv(10, time.toString()).left(8);
    if (isBlankText(e.time)) e.time = kNoTime;
    e.withdrawn = v("不参加").toBool();
    return e;
}

}  // namespace

void subExtractSpecialSwimmers(Extraction& run, const QList<qint32>& swimmers) {
    for (qint32 number : swimmers) {
        run.progress.pump();
        run.showNumber(number);
        const auto key = run.swimmerKeyOf(number);
        if (!key) continue;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 性別, 種目, 距離, クラス番号, エントリータイム, 不参加 FROM エントリー WHERE 選手番号 = ?"),
            {number}, dbOpenForwardOnly);
        std::vector<EntryValues> entries;
        for (; !rs.Eof(); rs.MoveNext()) entries.push_back(entryValues(rs, run.options.classes));
        if (entries.empty()) {
            run.note(funMsgFormat1(QStringLiteral("特枠選手 % はエントリーがないため出力しません。"), QString::number(number)));
            continue;
        }
        // Sorting has to come before the cut to kSpecialEntries. false sorts before true, so
        // withdrawn entries go last: of 12 entries with 3 withdrawn, the 9 others and the first
        // withdrawn one remain. Entries equal in these fields keep the order they were read in.
        std::stable_sort(entries.begin(), entries.end(), [](const EntryValues& a, const EntryValues& b) {
            return std::tie(a.withdrawn, a.kind.stroke, a.kind.distance, a.kind.klass) <
                   std::tie(b.withdrawn, b.kind.stroke, b.kind.distance, b.kind.klass);
        });
        if (entries.size() > size_t(kSpecialEntries)) {
            run.note(funMsgFormat2(QStringLiteral("特枠選手 % はエントリーが%種目を超えるため、超えた分は出力しません。"),
                                   QString::number(number), QString::number(kSpecialEntries)));
            entries.resize(size_t(kSpecialEntries));
        }
        for (const EntryValues& e : entries) run.stage({*key, e.kind, e.time, true});
    }
    run.progress.showNumber(QString());
}

void subExtractSpecialTeams(Extraction& run, const QList<qint32>& teams) {
    for (qint32 number : teams) {
        run.progress.pump();
        run.showNumber(number);
        const auto key = run.teamKeyOf(number);
        if (!key) continue;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 性別, 種目, 距離, クラス番号, エントリータイム, 不参加 FROM チームマスター"
                           " WHERE チーム番号 = ?"),
            {number}, dbOpenForwardOnly);
        if (rs.Eof()) {
            run.note(funMsgFormat1(QStringLiteral("特枠チーム % はチームマスターにないため出力しません。"),
                                   QString::number(number)));
            continue;
        }
        // One row is read for a team, and withdrawn is not looked at here: a withdrawn team is
        // staged like any other.
        const EntryValues e = entryValues(rs, run.options.classes);
        run.stage({*key, e.kind, e.time, true});
    }
    run.progress.showNumber(QString());
}
