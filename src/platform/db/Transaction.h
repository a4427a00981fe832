#pragma once
// One transaction of the workspace for one logical change: begun at
// construction, rolled back at destruction unless Commit ran (an exception,
// an early return and a forgotten commit all roll back).
//
//   Transaction tx(gwsMain);
//   ... writes ...
//   tx.Commit();
#include "platform/db/Workspace.h"

class Transaction {
public:
    explicit Transaction(Workspace& ws);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    void Rollback();
    bool isActive() const { return m_active; }

private:
    Workspace m_ws;
    bool m_active = false;
};
