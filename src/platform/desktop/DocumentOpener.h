#pragma once
// Opening a document with the program the desktop associates with it (the PDF
// viewer for Help.pdf ...), through the installed DocumentOpener so that tests
// never start a real viewer.
#include <QString>
#include <functional>

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Hands the document to the desktop. False when the desktop has no way to open
    // documents at all. The desktop may find out only later that no program takes the
    // document (no PDF viewer installed): then `failed`, when given, is called from the
    // event loop.
    virtual bool open(const QString& path, const std::function<void()>& failed) = 0;
    bool open(const QString& path) { return open(path, {}); }
};

DocumentOpener& documentOpener();
DocumentOpener* setDocumentOpener(DocumentOpener* opener);  // nullptr puts the real one back; returns the previous
