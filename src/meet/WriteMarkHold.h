#pragma once
// Holds write marks for the length of one save: taken at construction (all or
// none), released at destruction on every path, in the order they were taken
// (1021 before 1014 when a save holds both). A mark held by another holder shows its
// refusal message ("他の処理で...の登録中です。") with the critical icon; a take that
// stopped after its own box (a database error, the operator giving up) shows nothing more.
//
// The marks are held by the screen's own owner when it passes one, else by the hold
// itself; either way another screen of the program is refused them.
//
//   WriteMarkHold hold({1012});
//   if (!hold.taken()) return false;
//   Transaction tx(gwsMain); ... tx.Commit();
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

#include "meet/WriteMarks.h"

class WriteMarkHold {
public:
    explicit WriteMarkHold(std::vector<qint16> marks, const WriteMarkOwner* owner = nullptr);
    // `refusal` gives the text shown for a refused mark.
    WriteMarkHold(std::vector<qint16> marks, const std::function<QString(qint16)>& refusal,
                  const WriteMarkOwner* owner = nullptr);
    ~WriteMarkHold();
    WriteMarkHold(const WriteMarkHold&) = delete;
    WriteMarkHold& operator=(const WriteMarkHold&) = delete;

    bool taken() const { return m_taken; }
    // Releases the marks now (the destructor then does nothing).
    void release();

private:
    WriteMarkOwner m_ownOwner;
    const WriteMarkOwner& m_owner;
    std::vector<qint16> m_held;
    bool m_taken = false;
};

// The refusal of mark `id`: "他の処理で" word "の登録中です。" CR LF
// "この登録処理は中断します。ご確認ください。"
QString writeMarkRefusalText(qint16 id);
