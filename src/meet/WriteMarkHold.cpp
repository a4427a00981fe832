/*
 * Takes the listed marks one by one and gives back those it got, with m_held as the record that
 * links the two steps.
 */
#include "meet/WriteMarkHold.h"

#include "common/MsgBox.h"
#include "meet/WriteMarks.h"

WriteMarkHold::WriteMarkHold(std::vector<qint16> marks, const WriteMarkOwner* owner)
    : WriteMarkHold(std::move(marks), writeMarkRefusalText, owner) {}

WriteMarkHold::WriteMarkHold(std::vector<qint16> marks, const std::function<QString(qint16)>& refusal,
                             const WriteMarkOwner* owner)
    : m_owner(owner ? *owner : m_ownOwner) {
    for (qint16 id : marks) {
        const WriteMarkResult result = funWriteMark(id, true, 0, 0, m_owner);
        if (result != WriteMarkResult::Done) {
            // A stop has told the operator already: the refusal would only mislead.
            if (result == WriteMarkResult::Refused) MsgBox(refusal(id), vbCritical);
            // With {1021, 1014}, a refused 1014 frees the 1021 already taken, so a failed hold
            // keeps nothing.
            release();
            return;
        }
        m_held.push_back(id);
    }
    m_taken = true;
}

WriteMarkHold::~WriteMarkHold() { release(); }

void WriteMarkHold::release() {
    // The owner must be the one that took the mark, as a release frees no other recorded holder's
    // mark.
    for (qint16 id : m_held) DBWrite_Check(id, false, 0, 0, m_owner);
    m_held.clear();
}

QString writeMarkRefusalText(qint16 id) { return funWriteMarkRefusal(id); }
