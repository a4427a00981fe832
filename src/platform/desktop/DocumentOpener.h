#pragma once
// Opening a document with the program the desktop associates with it (the PDF
// viewer for Help.pdf ...), through the installed DocumentOpener so that tests
// never start a real viewer.
#include <QString>

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // True when the desktop started a program for the document.
    virtual bool open(const QString& path) = 0;
};

DocumentOpener& documentOpener();
DocumentOpener* setDocumentOpener(DocumentOpener* opener);  // nullptr puts the real one back; returns the previous
