#pragma once
// Test double of the document opener: while it lives, documents are "opened" by
// recording their paths; whether the desktop has a program for them is scripted.
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/desktop/DocumentOpener.h"

class FakeDocumentOpener final : public DocumentOpener {
public:
    FakeDocumentOpener();
    ~FakeDocumentOpener() override;
    FakeDocumentOpener(const FakeDocumentOpener&) = delete;
    FakeDocumentOpener& operator=(const FakeDocumentOpener&) = delete;

    // Whether the desktop can open documents at all (true unless set).
    void setHasProgram(bool hasProgram) { m_hasProgram = hasProgram; }

    using DocumentOpener::open;
    bool open(const QString& path, const std::function<void()>& failed) override;

    // The documents opened (only those a program was found for).
    const QStringList& opened() const { return m_opened; }
    // The desktop reports, later, that no program took the documents handed over so far.
    void reportNoProgram();

private:
    DocumentOpener* m_previous = nullptr;
    bool m_hasProgram = true;
    QStringList m_opened;
    std::vector<std::function<void()>> m_pending;
};
