#pragma once
// Writing the programme of events (プログラム) as the programme screen saves it,
// inside the caller's transaction:
//
//   - event ids (UID) come from the programme counter mt1000.D0150 and never go
//     back: a new id is one more than the larger of the counter and the largest
//     stored id, so an id given up by a deleted event is not issued again
//     (its heats, marks and the lYosenUID of other events may still name it);
//   - a new event is only ever added: an id that somehow already belongs to an
//     event fails the write (3022) instead of overwriting that event;
//   - deleting an event deletes its heats and lanes (記録マスター), unless a heat of it
//     is open in a heat editor (here or on another terminal): then nothing of it goes;
//   - a changed event number is carried into the event's heat rows and into the
//     per-event point rows (SWRSTN.FLDA), all in the same transaction;
//   - an existing event is written field by field: only the fields named, so
//     that what other writers keep in the others (start times, heat counts) stays;
//   - every event number written must stay single in the table: finish() names
//     one that another event holds too.
//
//   ProgrammeWriter w(gdbMain);   // inside a Transaction
//   refusal = w.deleteEvent(uid); e.UID = w.newUid(); w.addEvent(e); w.changeEvent(e2);
//   w.finish();                   // point rows renumbered, counter written
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <optional>
#include <set>

#include "platform/db/Database.h"

// One row of プログラム as the programme screen writes it (計算 and lYosenUID are
// left to their own writers).
struct ProgrammeEvent {
    qint32 UID = 0;
    qint32 競技番号 = 0;
    qint16 印刷用番号 = 0;
    qint16 性別 = 0;
    QString 種目;
    QString 距離;
    QString 予決;
    qint16 クラス番号 = 0;
    qint16 組 = 0;
    qint16 Point = 0;
    QString 日付;
    QString 時間;
    qint16 競技面 = 0;
    qint16 午前午後 = 0;
};

class ProgrammeWriter {
public:
    explicit ProgrammeWriter(Database db);

    // The next event id: max(D0150 or 0, Max(UID) or 0) + 1, kept as the counter.
    qint32 newUid();
    // Adds a new event under e.UID; fails (DbError 3022) when that id is taken.
    void addEvent(const ProgrammeEvent& e);
    // Writes an existing event (added again, whole, when another terminal removed
    // it): every field, or only those of `fields` (column names of プログラム); a new
    // event number goes into its heat rows now and into its point rows at finish().
    void changeEvent(const ProgrammeEvent& e);
    void changeEvent(const ProgrammeEvent& e, const QStringList& fields);
    // Deletes the event and its heat and lane rows; an unknown id deletes nothing. While a
    // heat of the event is held by a screen, here or on another terminal, nothing is
    // deleted and the refusal naming the heat and its holder is returned (see
    // meet/HeatsInUse.h); empty when the event was deleted.
    [[nodiscard]] QString deleteEvent(qint32 uid);
    // Renumbers the point rows of every renumbered event at once (so that two events
    // that swap numbers keep their own rows) and writes the counter row, adding it
    // when mt1000 has none.
    void finish();
    // An event number this writer wrote that another stored event holds as well
    // (read inside the caller's transaction, after every write); nothing when each
    // is single.
    std::optional<qint32> sharedEventNumber();

private:
    qint32 storedCounter();

    Database m_db;
    qint32 m_counter = -1;               // the counter as this save leaves it; -1: not read
    std::map<qint32, qint32> m_renumber;  // old event number -> new, of the point rows
    std::set<qint32> m_numbers;           // the event numbers written
};
