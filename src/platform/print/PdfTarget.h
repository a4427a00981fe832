#pragma once
// Prints a report into a PDF file (A4 in the job's orientation, fonts embedded so the text can be
// selected and searched). The file is written beside its target and takes its name
// only when the job ends; an aborted job leaves no file. The name is handed over as it
// was chosen (the save dialog takes it as the operator confirms it): a file that appeared
// under it since (another terminal's printout) is kept, and the PDF takes another name
// (see ChosenFileName), which fileName() then gives.
#include <memory>

#include "platform/file/WholeFile.h"
#include "platform/print/PainterTarget.h"

class QPdfWriter;

class PdfTarget final : public PainterTarget {
public:
    explicit PdfTarget(const ChosenFileName& name, const QString& title = QString());
    // A file named without a dialog, chosen as the target is made.
    explicit PdfTarget(const QString& fileName, const QString& title = QString())
        : PdfTarget(ChosenFileName(fileName), title) {}
    ~PdfTarget() override;

    bool isPrinter() const override { return true; }
    // The file chosen, or, once the job has ended, the file written.
    QString fileName() const { return m_fileName; }
    QString chosenFileName() const { return m_chosen.path(); }

protected:
    QPaintDevice* device() override;
    bool prepareDevice() override;
    bool startPage() override;
    bool finishJob() override;
    void cancelJob() override;

private:
    ChosenFileName m_chosen;
    QString m_fileName;
    QString m_title;
    std::unique_ptr<WholeFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};
