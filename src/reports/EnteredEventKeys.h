#pragma once
// The entered-event keys of the all-events participants lists: every combination of
// sex, stroke (trimmed) and distance (as stored), with the class where the meet uses
// classes, that the individual entries (エントリー) or the relay teams (チームマスター)
// carry, withdrawn ones included. They are read through the saved queries New1 to New4,
// which every run makes afresh on its own connection (they are never written into the
// meet file, so terminals never share them), in key order: sex, the stroke's code, the
// distance's code, then the class; a stroke or distance without a code comes first.
#include <QVariant>

#include <vector>

namespace participants {

struct EnteredKey {
    QVariant sex;
    QVariant stroke;    // trimmed
    QVariant distance;  // as stored
    QVariant classNo;   // Null where the meet does not use classes
};

struct EnteredKeyLists {
    std::vector<EnteredKey> individual;  // New2
    std::vector<EnteredKey> relay;       // New4
    size_t size() const { return individual.size() + relay.size(); }
};

// The saved-query texts of New1 to New4 (index 0 to 3) for the class setting.
QString entryKeyQueryText(int index, bool useClasses);

// Makes New1 to New4 afresh and reads the individual and the relay key list. Database
// errors reach the caller.
EnteredKeyLists funOpenEntryKeyLists(bool useClasses);

}  // namespace participants
