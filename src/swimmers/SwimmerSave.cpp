#include "swimmers/SwimmerSave.h"

#include "common/MsgBox.h"
#include "meet/GuardedSave.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "swimmers/EntrySave.h"
#include "swimmers/SwimmerGridRows.h"

bool refusedByOtherTerminal(const DbError& e) {
    return e.number() == dberr::DuplicateKey || e.number() == dberr::RowLocked;
}

StoredSwimmer StoredSwimmer::read(qint32 number) { return {SwimmerStore::read(number), SwimmerStore::entryRows(number)}; }

namespace {

// The swimmer's own row: its columns named as stored.
SavedRow swimmerRow(const SwimmerRecord& record, const std::optional<SwimmerRecord>& shown) {
    SavedRow row;
    row.table = QStringLiteral("選手マスター");
    row.where = QStringLiteral("選手番号 = ?");
    row.whereValues = {record.number};
    row.name = QStringLiteral("登録Ｎｏ．") + QString::number(record.number);
    for (const QString& column : SwimmerStore::recordColumns()) row.fields << SavedField{column, ShownAs::Value, {}};
    if (shown) row.loaded = SwimmerStore::recordValues(*shown);
    row.shown = SwimmerStore::recordValues(record);
    row.write = [record](const QStringList& columns, bool stored) {
        if (stored) SwimmerStore::update(record.number, record, columns);
        else SwimmerStore::add(record);
        return true;
    };
    return row;
}

}  // namespace

SwimmerSaveOutcome saveSwimmer(const SwimmerRecord& record, const std::vector<EntryRecord>& entries,
                               const StoredSwimmer& shown, bool classShown) {
    SwimmerSaveOutcome out;
    std::vector<EntryRecord> loadedEntries;
    for (const QStringList& cells : shown.entries) loadedEntries.push_back(entryRecordOf(cells, classShown));
    std::optional<SwimmerRecord> loaded = shown.row;
    try {
        for (;;) {
            GuardedSave save;
            save.setAskAbout(GuardedSave::AskAbout::EveryChange);
            save.setNaming(GuardedSave::Naming::Fields);
            const int swimmer = save.add(swimmerRow(record, loaded));
            addEntryRows(save, record.number, record.sex, loadedEntries, entries);
            bool storeAgain = false;
            save.setAsk([&](const QStringList& names) {
                for (const OtherWrite& write : save.otherWrites())
                    if (write.row == swimmer && write.deleted) {
                        storeAgain = MsgBox(QStringLiteral("この選手データは他の端末で削除されました。\r\nこのデータを新規登録しますか？"),
                                            vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
                        return false;
                    }
                return MsgBox(QStringLiteral("他の端末がデータを変更しました。\r") + names.join(QStringLiteral("、")) +
                                  QStringLiteral("\rこのデータを上書き保存しますか？"),
                              vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
            });
            const GuardedSave::Result result = save.run();
            if (storeAgain) {
                // Stored again whole, as the screen shows it: nothing of it is stored now.
                loaded.reset();
                loadedEntries.clear();
                continue;
            }
            if (result == GuardedSave::Declined) {
                out.kind = SwimmerSaveOutcome::Declined;
                return out;
            }
            out.stored = StoredSwimmer::read(record.number);
            return out;
        }
    } catch (const DbError& e) {
        out.kind = refusedByOtherTerminal(e) ? SwimmerSaveOutcome::OtherTerminal : SwimmerSaveOutcome::Failed;
        out.error = e;
    }
    return out;
}

SwimmerDeleteOutcome deleteSwimmer(qint32 number) {
    SwimmerDeleteOutcome out;
    try {
        Transaction tx(gwsMain);
        if (!SwimmerStore::exists(number)) {
            out.kind = SwimmerDeleteOutcome::NotStored;
            return out;
        }
        SwimmerStore::remove(number);
        tx.Commit();
    } catch (const DbError& e) {
        out.kind = refusedByOtherTerminal(e) ? SwimmerDeleteOutcome::OtherTerminal : SwimmerDeleteOutcome::Failed;
        out.error = e;
    }
    return out;
}
