#include "support/FakeDocumentOpener.h"

FakeDocumentOpener::FakeDocumentOpener() { m_previous = setDocumentOpener(this); }

FakeDocumentOpener::~FakeDocumentOpener() { setDocumentOpener(m_previous); }

bool FakeDocumentOpener::open(const QString& path) {
    if (!m_hasProgram) return false;
    m_opened << path;
    return true;
}
