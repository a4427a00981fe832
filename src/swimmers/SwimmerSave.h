#pragma once
// The save and the delete of the single-swimmer editor: one swimmer and its entries in
// one transaction, through the one guarded save. Of the swimmer it writes the columns the
// screen changed since it showed the swimmer; of the entries, those added, deleted or
// changed here (EntrySave). Whenever another terminal changed the swimmer or an entry the
// save writes, the operator is asked first, what the other changed named:
// 「他の端末がデータを変更しました。」 and on Yes this screen's changes are written over the
// stored row, the other's changes to the rest kept; a swimmer another terminal deleted is
// asked about with 「この選手データは他の端末で削除されました。」 and on Yes stored again
// whole, with its entries as shown. The delete takes the swimmer and its entries as the
// screen showed them: what another terminal changed of them, an entry it added and an
// entry whose class it changed are named 「他の端末がデータを変更しました。」 before the
// delete's own question is asked again, and nothing is deleted unless the answer is Yes.
//
// What the screen loaded compares with what the save reads again as stored (Null and
// padding included); what the operator changed is told by the swimmer as the screen showed
// it (SwimmerStore::recordOf), so that a value the screen shows in its own way (主所属 0 or
// Null as 4) is neither a change here nor another terminal's.
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

#include "platform/db/DbError.h"
#include "swimmers/SwimmerStore.h"

// A stored swimmer and its entries as the editor read them (no row: not stored).
struct StoredSwimmer {
    std::optional<SwimmerRecord> row;    // as the editor shows it
    std::optional<QVariantList> stored;  // the same row as stored (SwimmerStore::readStored)
    std::vector<QStringList> entries;    // SwimmerStore::entryRows

    static StoredSwimmer read(qint32 number);
};

// What the editor shows for a number no swimmer has: nothing typed, 男子, 主所属 4.
SwimmerRecord blankSwimmer(qint32 number);

struct SwimmerSaveOutcome {
    enum Kind {
        Saved,          // committed; `stored` is the swimmer as stored now
        Declined,       // the operator would not write over another terminal's change
        OtherTerminal,  // refused: a key or a lock another terminal holds
        Failed,         // `error`
    } kind = Saved;
    StoredSwimmer stored;
    std::optional<DbError> error;
};

// Writes `record` (under record.number) and its `entries`, compared with what the screen
// showed (`shown`: the swimmer as read then, nothing for a number that was new (shown
// blank); its entries in the entry grid's cells, the class read only when `classShown`).
SwimmerSaveOutcome saveSwimmer(const SwimmerRecord& record, const std::vector<EntryRecord>& entries,
                               const StoredSwimmer& shown, bool classShown);

struct SwimmerDeleteOutcome {
    enum Kind {
        Deleted,
        NotStored,  // no swimmer has the number (also when another terminal deleted it meanwhile)
        Declined,   // the operator would not delete what another terminal changed or added
        OtherTerminal,
        Failed,
    } kind = Deleted;
    std::optional<DbError> error;
};

// A key another swimmer holds, or a row another terminal has locked.
bool refusedByOtherTerminal(const DbError& e);

// The delete's question: "登録Ｎｏ．" + the number as the number field shows it +
// " の選手のデータを削除します、よろしいですか？".
QString swimmerDeleteQuestion(const QString& numberShown);

// Deletes swimmer `number` and its entries, compared with what the screen showed
// (`shown`: nothing for a number that was new when shown; `numberShown`: the number as
// the number field shows it, for the question).
SwimmerDeleteOutcome deleteSwimmer(qint32 number, const QString& numberShown, const StoredSwimmer& shown);
