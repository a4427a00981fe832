/*
 * Saves or deletes one swimmer with its entries through GuardedSave, comparing what the screen
 * loaded with what is stored now. Both operations build the rows to write, hand over callbacks
 * that question the operator or stop the attempt, and run the save in a loop, because an answer or
 * a newly found entry can require a fresh attempt with other rows. The callbacks report through
 * local flags, which are read after run() and before its result. A DbError ends the loop and is
 * sorted into a conflict with another terminal or a failure.
 */
#include "swimmers/SwimmerSave.h"

#include <algorithm>

#include "common/MsgBox.h"
#include "meet/GuardedSave.h"
#include "meet/RowStoredSince.h"
#include "platform/db/MeetConnection.h"
#include "swimmers/EntrySave.h"
#include "swimmers/FederationCode.h"
#include "swimmers/SwimmerGridRows.h"

bool refusedByOtherTerminal(const DbError& e) {
    return e.number() == dberr::DuplicateKey || e.number() == dberr::RowLocked;
}

// Both forms of the swimmer come from one query, so they describe the same moment. The entries are
// read even when no swimmer has the number.
StoredSwimmer StoredSwimmer::read(qint32 number) {
    StoredSwimmer swimmer;
    swimmer.stored = SwimmerStore::readStored(number);
    if (swimmer.stored) swimmer.row = SwimmerStore::recordOf(*swimmer.stored);
    swimmer.entries = SwimmerStore::entryRows(number);
    return swimmer;
}

// Also stands in saveSwimmer for the swimmer shown at load when the number was new, so it has to
// match what the editor displays for such a number.
SwimmerRecord blankSwimmer(qint32 number) {
    SwimmerRecord r;
    r.number = number;
    r.sex = FederationCode::kMale;
    return r;
}

namespace {

// The swimmer's own row, its columns named as stored, without its values.
SavedRow swimmerRowOf(qint32 number) {
    SavedRow row;
    row.table = QStringLiteral("選手マスター");
    row.where = QStringLiteral("選手番号 = ?");
    row.whereValues = {number};
    row.name = QStringLiteral("登録Ｎｏ．") + QString::number(number);
    // The fields follow recordColumns(), the order in which readStored and recordValues give their
    // values, so the value lists set on the row match by position.
    for (const QString& column : SwimmerStore::recordColumns()) row.fields << SavedField{column, ShownAs::Value, {}};
    return row;
}

// The swimmer's row as the save writes it: `loaded` as stored when the screen read it,
// `shownAtLoad` as the screen showed it then (both none: stored again whole).
SavedRow swimmerRow(const SwimmerRecord& record, const std::optional<QVariantList>& loaded,
                    const std::optional<QVariantList>& shownAtLoad) {
    SavedRow row = swimmerRowOf(record.number);
    row.loaded = loaded;
    row.shownAtLoad = shownAtLoad;
    row.shown = SwimmerStore::recordValues(record);
    // Holds a copy of the record, because it is called from the save's run, after this function
    // has returned. A row that is stored gets just the named columns; one that is not is inserted
    // whole.
    row.write = [record](const QStringList& columns, bool stored) {
        if (stored) SwimmerStore::update(record.number, record, columns);
        else SwimmerStore::add(record);
        return true;
    };
    return row;
}

// The question after what another terminal changed is named: the overwrite question, or
// the delete's own; true on Yes.
bool askAfterOtherChanges(const QStringList& names, const QString& question) {
    // The second button, No, is the default, so pressing Enter by habit overwrites and deletes
    // nothing.
    return MsgBox(QStringLiteral("他の端末がデータを変更しました。\r") + names.join(QStringLiteral("、")) + QStringLiteral("\r") +
                      question,
                  vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

bool askToWriteOver(const QStringList& names) {
    return askAfterOtherChanges(names, QStringLiteral("このデータを上書き保存しますか？"));
}

}  // namespace

SwimmerSaveOutcome saveSwimmer(const SwimmerRecord& record, const std::vector<EntryRecord>& entries,
                               const StoredSwimmer& shown, bool classShown) {
    SwimmerSaveOutcome out;
    std::vector<EntryRecord> loadedEntries;
    // Read with the same classShown as the edited entries, so that a hidden class does not look
    // like a change.
    for (const QStringList& cells : shown.entries) loadedEntries.push_back(entryRecordOf(cells, classShown));
    std::optional<QVariantList> loaded = shown.stored;
    // For a new number the comparison is with the blank swimmer, so fields the operator left alone
    // do not count as typed.
    std::optional<QVariantList> shownAtLoad =
        SwimmerStore::recordValues(shown.row ? *shown.row : blankSwimmer(record.number));
    try {
        for (;;) {
            GuardedSave save;
            save.setAskAbout(GuardedSave::AskAbout::EveryChange);
            save.setNaming(GuardedSave::Naming::Fields);
            const int swimmer = save.add(swimmerRow(record, loaded, shownAtLoad));
            addEntryRows(save, record.number, record.sex, loadedEntries, entries);
            bool storeAgain = false;
            // Runs inside save.run(). A deleted swimmer gets its own question, and false is
            // returned whatever the answer: on Yes this attempt is dropped and the loop starts
            // another that stores everything.
            save.setAsk([&](const QStringList& names) {
                for (const OtherWrite& write : save.otherWrites())
                    if (write.row == swimmer && write.deleted) {
                        storeAgain = MsgBox(QStringLiteral("この選手データは他の端末で削除されました。\r\nこのデータを新規登録しますか？"),
                                            vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
                        return false;
                    }
                return askToWriteOver(names);
            });
            const GuardedSave::Result result = save.run();
            // Looked at before the result, because the callback returned false here too and that
            // would pass for the operator's refusal.
            if (storeAgain) {
                // Stored again whole, as the screen shows it: nothing of it is stored now.
                loaded.reset();
                shownAtLoad.reset();
                loadedEntries.clear();
                continue;
            }
            if (result == GuardedSave::Declined) {
                out.kind = SwimmerSaveOutcome::Declined;
                return out;
            }
            // Read back rather than copied from the record, since columns changed by another
            // terminal may have been kept. The screen can use it as the base of its next save.
            out.stored = StoredSwimmer::read(record.number);
            return out;
        }
    } catch (const DbError& e) {
        out.kind = refusedByOtherTerminal(e) ? SwimmerSaveOutcome::OtherTerminal : SwimmerSaveOutcome::Failed;
        out.error = e;
    }
    return out;
}

QString swimmerDeleteQuestion(const QString& numberShown) {
    return QStringLiteral("登録Ｎｏ．") + numberShown + QStringLiteral(" の選手のデータを削除します、よろしいですか？");
}

SwimmerDeleteOutcome deleteSwimmer(qint32 number, const QString& numberShown, const StoredSwimmer& shown) {
    SwimmerDeleteOutcome out;
    // The entries the delete takes, as the screen showed them, by the events they are
    // stored under (the class whether the grid shows it or not).
    std::vector<EntryRecord> loadedEntries;
    for (const QStringList& cells : shown.entries) loadedEntries.push_back(entryRecordOf(cells, true));
    // The entries another terminal stored since, as the last attempt found them.
    std::vector<EntryStoredSince> since;
    try {
        for (;;) {
            GuardedSave save;
            save.setAskAbout(GuardedSave::AskAbout::EveryChange);
            save.setNaming(GuardedSave::Naming::Fields);
            save.setAsk([&numberShown](const QStringList& names) {
                return askAfterOtherChanges(names, swimmerDeleteQuestion(numberShown));
            });
            // A number that was blank on the screen may have been stored by another terminal
            // since; that row is then described by rowStoredSince instead of being compared with
            // loaded values.
            SavedRow swimmer = shown.stored
                                   ? swimmerRowOf(number)
                                   : rowStoredSince(QStringLiteral("選手マスター"), QStringLiteral("選手番号 = ?"), {number},
                                                    QStringLiteral("登録Ｎｏ．") + QString::number(number),
                                                    QStringLiteral("選手番号"));
            if (shown.stored) swimmer.loaded = shown.stored;
            // The swimmer takes every entry of its number with it.
            swimmer.remove = [number] {
                SwimmerStore::remove(number);
                return true;
            };
            save.add(swimmer);
            // No entries are wanted afterwards, so the loaded ones are the ones to delete.
            addEntryRows(save, number, 0, loadedEntries, {});
            addEntryRowsStoredSince(save, number, since);
            bool notStored = false;
            bool moreStoredSince = false;
            // Checks the stored state inside the attempt and stops it by returning false, with a
            // flag to tell why.
            save.before([&] {
                if (!SwimmerStore::exists(number)) {
                    notStored = true;
                    return false;
                }
                // An entry stored since that this attempt does not ask about: the save
                // starts again with it.
                std::vector<EntryStoredSince> now = entriesStoredSince(number, loadedEntries);
                // Compares by rowid. If since holds 7 and the table now has 7 and 9, then 9 is
                // unknown, since becomes both and the next attempt asks about both. An entry that
                // has gone meanwhile causes no new attempt.
                for (const EntryStoredSince& e : now)
                    if (std::none_of(since.begin(), since.end(), [&](const EntryStoredSince& s) { return s.rowid == e.rowid; })) {
                        since = std::move(now);
                        moreStoredSince = true;
                        return false;
                    }
                return true;
            });
            const GuardedSave::Result result = save.run();
            // The flags come before the result: a stopped attempt is neither a delete nor the
            // operator's refusal.
            if (moreStoredSince) continue;
            if (notStored) out.kind = SwimmerDeleteOutcome::NotStored;
            else if (result == GuardedSave::Declined) out.kind = SwimmerDeleteOutcome::Declined;
            return out;
        }
    } catch (const DbError& e) {
        out.kind = refusedByOtherTerminal(e) ? SwimmerDeleteOutcome::OtherTerminal : SwimmerDeleteOutcome::Failed;
        out.error = e;
    }
    return out;
}
