#pragma once
// The move of heat rows into heat 1 of a final: which swimmers go in which lane, and
// the write, in one transaction, of the final's lanes and the withdrawal marks.
#include <QString>
#include <QtGlobal>

#include <vector>

// One heat row of the source event as the window lists it.
struct MoveRow {
    int heat = 0;
    int lane = 0;
    bool absent = false;  // 欠場 ticked
    qint32 number = 0;
    QString name;
    QString affiliation;
    QString entryTime;  // trimmed and right-aligned in 8 characters
    qint16 classNo = 0;
    QString legs;       // the four legs joined by ","
};

// The lane of the k-th swimmer moved into a final of `lanes` lanes, centre-out with no
// lane passed over.
int funFinalLane(int lanes, int position);

struct MovePlan {
    std::vector<std::pair<int, int>> moved;  // (lane, row index), in moving order
    std::vector<int> withdrawn;              // row indexes that get the withdrawal mark
    int eligible = 0;                        // rows with an entry time that are not ticked
};

// Rows in order of entry time and then number: rows without an entry time are passed
// over, ticked rows are withdrawn, the others take the lanes 1 to `lanes` in turn.
MovePlan planMove(const std::vector<MoveRow>& rows, int lanes);

// The final as the move writes it.
struct MoveTarget {
    qint32 finalUid = 0;
    qint32 finalEventNumber = 0;
    int lanes = 8;          // lanes of a final
    qint32 sourceUid = 0;   // the event whose rows are marked withdrawn
    qint32 sourceEventNumber = 0;
};

// Writes heat 1 of the final (each lane 1 to `lanes` that the move fills, or that it
// empties, gets its row anew: none of the old row's result, status, marks or times of
// the round before stays), the final's heat count (at least 1) and the withdrawal
// marks, in one transaction. Refused while a heat of the final, or a heat of the event
// moved from whose swimmer it marks withdrawn, is open in a heat editor: the refusal
// is returned and nothing is written (empty when written). Throws DbError; nothing is
// then written.
QString writeMove(const MoveTarget& target, const std::vector<MoveRow>& rows, const MovePlan& plan);
// The same refusal, asked before the move's transaction.
QString moveRefusal(const MoveTarget& target, const std::vector<MoveRow>& rows, const MovePlan& plan);
