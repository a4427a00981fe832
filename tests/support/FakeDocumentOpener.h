#pragma once
// Test double of the document opener: while it lives, documents are "opened" by
// recording their paths; whether the desktop has a program for them is scripted.
#include <QStringList>

#include "platform/desktop/DocumentOpener.h"

class FakeDocumentOpener final : public DocumentOpener {
public:
    FakeDocumentOpener();
    ~FakeDocumentOpener() override;
    FakeDocumentOpener(const FakeDocumentOpener&) = delete;
    FakeDocumentOpener& operator=(const FakeDocumentOpener&) = delete;

    // Whether a program is associated with the documents (true unless set).
    void setHasProgram(bool hasProgram) { m_hasProgram = hasProgram; }

    bool open(const QString& path) override;

    // The documents opened (only those a program was found for).
    const QStringList& opened() const { return m_opened; }

private:
    DocumentOpener* m_previous = nullptr;
    bool m_hasProgram = true;
    QStringList m_opened;
};
