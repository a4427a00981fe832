#include "swimmers/SwimmerGridSave.h"

#include <algorithm>

#include "platform/db/DbError.h"

namespace {

// Past the largest stored number and past every number typed or given in this save.
qint32 freeNumber(const std::vector<qint32>& taken) {
    qint32 number = SwimmerStore::nextNumber();
    while (std::find(taken.begin(), taken.end(), number) != taken.end()) ++number;
    return number;
}

SwimmerGridSaveOutcome failure(SwimmerGridSaveOutcome::Kind kind, int row, qint32 number, const DbError& e) {
    SwimmerGridSaveOutcome out;
    out.kind = kind;
    out.row = row;
    out.number = number;
    out.error = e.number();
    out.description = e.description();
    return out;
}

}  // namespace

SwimmerGridSaveOutcome writeSwimmerRows(const SwimmerGridSaveInput& in) {
    SwimmerGridSaveOutcome out;
    std::vector<qint32> taken = in.typedNumbers;
    for (const SwimmerGridSaveRow& r : in.rows)
        if (r.deleted && r.stored != 0) {
            try {
                SwimmerStore::remove(r.stored);
            } catch (const DbError& e) {
                return failure(SwimmerGridSaveOutcome::RowFailed, r.row, 0, e);
            }
        }
    qint32 entriesNumber = 0;
    for (const SwimmerGridSaveRow& r : in.rows) {
        if (r.deleted) continue;
        SwimmerRecord rec = r.record;
        bool newNumber = false;
        try {
            // A swimmer whose entries are written is stored again when another
            // terminal deleted it meanwhile (the operator agreed to it).
            const bool storedAgain = r.row == in.entryOwner && r.stored != 0 && !SwimmerStore::exists(r.stored);
            if (r.edited || storedAgain) {
                if (rec.number == 0) {
                    rec.number = r.stored != 0 ? r.stored : freeNumber(taken);
                    taken.push_back(rec.number);
                    newNumber = r.stored == 0;
                }
                if (rec.number != r.stored && SwimmerStore::exists(rec.number)) {
                    SwimmerGridSaveOutcome refused;
                    refused.kind = SwimmerGridSaveOutcome::NumberTaken;
                    refused.row = r.row;
                    refused.number = rec.number;
                    return refused;
                }
                if (r.stored != 0) SwimmerStore::update(r.stored, rec, r.fields);
                else SwimmerStore::add(rec);
                out.written.push_back(r.row);
                if (newNumber) out.numbered.emplace_back(r.row, rec.number);
            }
        } catch (const DbError& e) {
            // A new swimmer's number stored meanwhile is a number taken, not a fault.
            const bool takenMeanwhile = e.number() == dberr::DuplicateKey && r.stored == 0;
            return failure(takenMeanwhile ? SwimmerGridSaveOutcome::NumberTaken : SwimmerGridSaveOutcome::RowFailed,
                           r.row, rec.number, e);
        }
        if (r.row == in.entryOwner) entriesNumber = rec.number != 0 ? rec.number : r.stored;
    }
    if (entriesNumber != 0) {
        try {
            // The entries take the sex the swimmer has as stored now.
            const auto swimmer = SwimmerStore::read(entriesNumber);
            qint16 sex = 0;
            for (const SwimmerGridSaveRow& r : in.rows)
                if (r.row == in.entryOwner) sex = r.record.sex;
            SwimmerStore::rewriteEntries(entriesNumber, swimmer ? swimmer->sex : sex, in.entries);
            out.entriesNumber = entriesNumber;
            out.entriesWritten = SwimmerStore::entryRows(entriesNumber);
        } catch (const DbError& e) {
            return failure(SwimmerGridSaveOutcome::EntriesFailed, 0, 0, e);
        }
    }
    return out;
}
