#include "platform/db/Transaction.h"

Transaction::Transaction(Workspace& ws) : m_ws(ws) {
    m_ws.BeginTrans();
    m_active = true;
}

Transaction::~Transaction() {
    if (!m_active) return;
    try {
        m_ws.Rollback();
    } catch (...) {
        // A destructor must not throw; the connection rolls back when it closes.
    }
}

void Transaction::Commit() {
    if (!m_active) return;
    m_ws.CommitTrans();
    m_active = false;
}

void Transaction::Rollback() {
    if (!m_active) return;
    m_active = false;
    m_ws.Rollback();
}
