#pragma once
// The one save every screen writes through, so that no save overwrites another writer's
// work unseen (another terminal, another screen of this program, a job):
//   1. it takes the save's write marks (none when the screen holds its own);
//   2. it opens the write transaction;
//   3. it reads again, inside it, the rows it is about to write;
//   4. it compares them with what the screen loaded: where another writer changed a field
//      this screen changed too, or a row this screen writes or deletes, it rolls back,
//      lets the marks go and asks, naming the rows and the fields (no lock is held while
//      the question is open); No writes nothing, Yes starts again from 1 and writes over
//      what it read just now;
//   5. it writes what this screen changed: of a row, the fields whose values differ
//      from what the screen loaded; a row added here whole; a row deleted here deleted.
//      Of a group this screen changed (a lane's result, the lane boxes over lanes 1 to
//      10), it writes the whole group as the screen shows it, the fields another writer
//      changed included once the operator agreed to write over them. What another writer
//      changed in the other fields and rows stays as stored.
//
// A screen describes each row it may write (SavedRow): where it is stored, its fields as
// loaded and as the screen holds them now, both in the stored form. A row the screen left
// as loaded is neither read nor written. A row that was not stored at the load is judged
// against what the screen showed for it then (shownAtLoad): it is changed only where the
// operator changed it.
//
// What the next save compares with is what the screen shows. After the save,
// baselineAfter() gives each row as the screen holds it now: the fields written here as
// stored now, every other field as the operator saw it. A screen that shows the rows it
// saved from it, or that keeps showing its cells, compares with what it shows; a screen
// that reads its rows again after the save shows and compares with what it read.
//
// No box is left open while the save holds its marks or transaction: a message of a step
// waits until they are let go (BoxesHeld), and the question is asked with nothing held.
//
//   GuardedSave save;
//   save.holdMarks({1021});
//   save.add(SavedRow{"大会設定", {}, {}, {}, "大会条件", fields, loadedValues, shownValues});
//   switch (save.run()) { case GuardedSave::Saved: ... }
//
// Values compare as the screens show them (showsAlike): Null, blanks and 0 alike, texts
// without their padding, a time as the time it is.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "meet/BaselineRows.h"

class WriteMarkOwner;

// A field of a row a save may write.
struct SavedField {
    QString column;
    ShownAs shown = ShownAs::Value;
    QString caption;  // how the question names it; the column when empty
    // Fields of one group are one for the question (a lane's result: its time, laps,
    // status and its texts, record marks): when another writer changed any of them and
    // this screen changes any of them, the save asks, naming the fields the other changed,
    // and Yes writes the whole group as the screen shows it. Empty: the field stands alone.
    QString group = {};
    // The group is one over every row of the save that has it, not only within its row
    // (the lane boxes over lanes 1 to 10, a permutation): when another writer changed the
    // group's field of any row and this screen changes that of any row, the save asks,
    // naming the rows' fields the other changed, and Yes writes the group's field of every
    // row as the screen shows it, never one row's from each writer.
    bool groupOverRows = false;
};

// A row a save may write: loaded and shown hold the values of `fields`, in their order.
struct SavedRow {
    QString table;
    // Finds the row: "UID = ? AND 組 = ? AND 水路 = ?" with its values; empty: the table's
    // first row (a table of one row, such as 大会設定).
    QString where;
    QVariantList whereValues;
    // The key columns a row added here is stored with (column -> value).
    QVariantMap newKey;
    // How the question names the row: "3水路", "3行目", "大会条件".
    QString name;
    QList<SavedField> fields;
    // None: the row was not stored when the screen loaded. Such a row is judged against
    // shownAtLoad, what the screen showed for it then; without that, the operator added it
    // and every field is changed.
    std::optional<QVariantList> loaded;
    std::optional<QVariantList> shown;   // none: the screen deletes the row
    // What the screen held at the load in the form of `shown`, where a screen derives the
    // values it writes from its cells and so may not give back `loaded` exactly (a lane's
    // marks, laps and status columns), or where the row was not stored and the screen
    // showed its defaults: what the operator changed is told by it. None: `loaded` tells.
    std::optional<QVariantList> shownAtLoad;
    // A row not stored at the load that the save stores as the screen shows it even where
    // the operator left it alone (a lane or a point table the screen shows by its
    // defaults, and stores with every save): it is added whole when it is still not
    // stored; one another writer stored meanwhile keeps what they stored, unasked. Where
    // the operator changed it, it is saved as any other row not stored at the load.
    bool storedWhenMissing = false;
    // A row not stored shows as a row of nothing (a heat's lane without its row): a row
    // not loaded, or gone since, compares as a row of Nulls, and is added when written.
    bool missingIsEmpty = false;
    // Of a group this screen writes, a field stored in another form than the screen writes
    // it (Null where it writes blanks) is written too, though it shows alike: the group is
    // stored as the screen writes it.
    bool groupsAsWritten = false;
    // A row that must be stored (the one row of 大会設定): when it is not, this message
    // is shown (critical) and nothing is written. Empty: a row gone is another writer's
    // delete, asked about.
    QString missingText;
    // Writes the row in place of the plain write, inside the transaction: `fields` are the
    // columns to write (every field for a row to add), `stored` whether the row is stored
    // now. A screen whose row carries more than its fields (a relay team's categories)
    // writes it so. False (after its own message) rolls the save back. Not called for a
    // row to delete.
    std::function<bool(const QStringList& fields, bool stored)> write;
    // Deletes the row in place of the plain delete, inside the transaction, when it is
    // stored now: a row that takes others with it (an event its heats). False (after its
    // own message) rolls the save back.
    std::function<bool()> remove;
    // The fields this screen changed, where it tells them itself rather than by its
    // values: a grid that compares the cells it showed (its `write` makes the stored
    // values, and `shown` only tells a row kept from one deleted here), or a row the
    // screen replaced whole (all its fields). Another writer's change of a field named is
    // asked about even when it stored what this screen writes.
    std::optional<QStringList> changedHere;
    // A row added here whose key its `write` gives it as it stores it (the next free
    // number, or a typed one it refuses when taken): nothing is read for it, as nothing
    // can be stored under its key yet; `where` and `newKey` are not used.
    bool keyGivenByWrite = false;
    // A row read even where this screen changed nothing of it, so that another writer's
    // delete of it is asked about (a swimmer whose entries the save writes).
    bool goneIsAsked = false;

    // The fields whose values differ from what was loaded (every field of a row deleted
    // here, or added here without shownAtLoad): changedHere where given, else shown against
    // shownAtLoad, or else against loaded.
    QStringList changedFields() const;
    bool changed() const;
    // What the screen showed of the row at the load, in the form compared: loaded, or for a
    // row not stored then, shownAtLoad; none for a row the operator added.
    const std::optional<QVariantList>& seenAtLoad() const { return loaded ? loaded : shownAtLoad; }
};

// What another writer changed of a row a save writes.
struct OtherWrite {
    int row = 0;           // index of the SavedRow
    bool deleted = false;  // the row is gone
    QStringList fields;    // the columns it changed, in the row's field order
};

class GuardedSave {
public:
    enum Result {
        Saved,     // written and committed (also when nothing had changed)
        Declined,  // the operator would not write over another writer's change: nothing written
        Refused,   // a write mark was refused, or a step stopped after its own message
    };
    // How the question names what another writer changed.
    enum class Naming {
        Fields,  // "3水路（ゴール・標準１）", "3水路（削除されています）"
        Cells,   // "3行目 開始時刻", "3行目（削除されています）"
    };

    GuardedSave();
    ~GuardedSave();
    GuardedSave(const GuardedSave&) = delete;
    GuardedSave& operator=(const GuardedSave&) = delete;

    // The write marks held for the whole save, by `owner` (or by the save itself);
    // `refusal` gives the text shown for a refused mark (default: writeMarkRefusalText).
    void holdMarks(std::vector<qint16> marks, const WriteMarkOwner* owner = nullptr,
                   std::function<QString(qint16)> refusal = {});
    void setNaming(Naming naming) { m_naming = naming; }
    // Which changes of another writer are asked about.
    enum class AskAbout {
        FieldsChangedHere,  // a field this screen changed too, a row it deletes or that is gone
        // Any change of a row the screen shows, written here or not (a screen whose
        // question the operator expects whenever another terminal changed what it shows);
        // Yes still writes what step 5 writes: the fields this screen changed and the
        // groups it changed whole.
        EveryChange,
    };
    void setAskAbout(AskAbout askAbout) { m_askAbout = askAbout; }
    // The question about other writers' changes, given their names: true writes over them
    // (default: askToWriteOverOtherWrites).
    void setAsk(std::function<bool(const QStringList& names)> ask) { m_ask = std::move(ask); }
    // Steps inside the transaction, after the marks: `before` before anything is read,
    // `after` once the rows are written. False (after its own message) or a DbError rolls
    // the whole save back.
    void before(std::function<bool()> step) { m_before = std::move(step); }
    void after(std::function<bool()> step) { m_after = std::move(step); }

    // Adds a row; its index.
    int add(SavedRow row);
    const SavedRow& row(int i) const { return m_rows.at(size_t(i)); }
    // What row i writes, set by the step `before` inside the transaction where the save
    // derives it from other tables as they are stored now (a lane's record marks, judged
    // against the records): it is compared and written as any value the screen shows. A
    // row's own `write` writes row(i).shown.
    void setShown(int i, QVariantList shown) { m_rows.at(size_t(i)).shown = std::move(shown); }
    // Row i, set by the step `before` inside the transaction, holds values the save derives
    // from what is stored now where this screen changed nothing of the row (a lane's record
    // marks judged again from its time as stored): `stored` is the row's fields as read
    // there (none: the row is not stored, and nothing is written), `derived` what they are
    // to be. The row compares with what it read, so nothing another writer stored before is
    // asked about; the fields that differ from it are written, and none when none differs.
    void setDerived(int i, std::optional<QVariantList> stored, const QVariantList& derived);
    int rowCount() const { return int(m_rows.size()); }

    // Runs the save. A database error rolls back and reaches the caller as DbError.
    Result run();

    // After Saved: row i as the screen's next save compares with it, in the order of its
    // fields: the fields written here as stored now, every other field as the operator saw
    // it at the load (seenAtLoad). None: the row is not stored (deleted here, or left
    // unstored), or its key was given by its write (not read). A row left as loaded keeps
    // what was loaded.
    const std::optional<QVariantList>& baselineAfter(int i) const { return m_baseline.at(size_t(i)); }
    // After Declined: what the operator was asked about; while the question is asked, what
    // it asks about.
    const QList<OtherWrite>& otherWrites() const { return m_others; }
    // While the question is asked: row i as the save read it stored just now (none when it
    // was not read, or is not stored).
    const std::optional<QVariantList>& storedNow(int i) const { return m_now.at(size_t(i)); }
    // How the question names `write`, and all of otherWrites().
    QStringList namesOf(const OtherWrite& write) const;
    QStringList names() const;

    // Stepwise, for a save that runs its own transaction and question (the swimmer list,
    // whose swimmers' numbers are given as it writes, and its entries; ｴﾝﾄﾘｰ一覧, which
    // leaves out the rows no longer in the event), inside the caller's transaction and
    // under its BoxesHeld: compare() reads the changed rows again (false: a row that must
    // be stored is not, told) and otherWrites() holds what other writers changed; with
    // none of it, write() writes (false: a row's own write stopped) and baselineAfter()
    // then holds the rows for the next save. When the operator agreed to write over what
    // compare() found, agree(): the next compare() compares with what it read.
    bool compare();
    bool write();
    void agree();

private:
    void startComparing();

    std::vector<SavedRow> m_rows;
    std::vector<qint16> m_marks;
    const WriteMarkOwner* m_owner = nullptr;
    std::function<QString(qint16)> m_refusal;
    Naming m_naming = Naming::Fields;
    AskAbout m_askAbout = AskAbout::FieldsChangedHere;
    std::function<bool(const QStringList&)> m_ask;
    std::function<bool()> m_before;
    std::function<bool()> m_after;
    bool m_comparing = false;
    std::vector<std::optional<QVariantList>> m_seen;  // what the operator has seen of each row
    std::vector<bool> m_seenStored;                   // whether it was stored then
    std::vector<std::optional<QVariantList>> m_now;   // as the last compare read them
    std::vector<bool> m_storedNow;
    std::vector<std::optional<QVariantList>> m_baseline;
    QList<OtherWrite> m_others;
};

// Reads the fields of the row `where` finds in `table` (the first row when `where` is
// empty); none when no row is stored. A database error reaches the caller as DbError.
std::optional<QVariantList> readSavedRow(const QString& table, const QString& where, const QVariantList& whereValues,
                                         const QList<SavedField>& fields);
