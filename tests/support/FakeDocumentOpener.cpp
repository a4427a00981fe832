/*
 * Stands in as the document opener while it lives, recording the paths and holding the failure
 * callbacks until a test reports them.
 */
#include "support/FakeDocumentOpener.h"

FakeDocumentOpener::FakeDocumentOpener() { m_previous = setDocumentOpener(this); }

FakeDocumentOpener::~FakeDocumentOpener() { setDocumentOpener(m_previous); }

bool FakeDocumentOpener::open(const QString& path, const std::function<void()>& failed) {
    if (!m_hasProgram) return false;
    m_opened << path;
    if (failed) m_pending.push_back(failed);
    return true;
}

void FakeDocumentOpener::reportNoProgram() {
    std::vector<std::function<void()>> pending;
    // Swapped out first, so a callback that opens another document cannot disturb the loop, and
    // none is reported twice.
    pending.swap(m_pending);
    for (const auto& failed : pending) failed();
}
