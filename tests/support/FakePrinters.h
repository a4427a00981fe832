#pragma once
// Test double of the printers: installs a list of installed printers, catches print
// jobs in recording targets (or sends them to a PDF file) and answers the printer
// set-up dialog from a script. Everything is put back when the object goes.
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/print/PrinterService.h"
#include "platform/print/RecordingTarget.h"

class FakePrinters {
public:
    explicit FakePrinters(const QStringList& installed = {}, const QString& defaultPrinter = {});
    ~FakePrinters();
    FakePrinters(const FakePrinters&) = delete;
    FakePrinters& operator=(const FakePrinters&) = delete;

    // A print job as it ended.
    struct Job {
        std::vector<RecordingTarget::Text> texts;
        std::vector<RecordingTarget::Line> lines;
        int pages = 0;
        bool ended = false;
        bool aborted = false;
        bool landscape = false;
        QStringList textsOfPage(int page) const;
    };

    // Print jobs go to recording targets, kept in jobs(). `beforeJob`, when given, runs as
    // each job's target is made: after a report's counting pass, before it draws.
    void recordJobs(std::function<void()> beforeJob = {});
    const std::vector<Job>& jobs() const { return *m_jobs; }

    // Queues the answer of the next printer set-up dialog (nothing: cancelled).
    void answerSetup(std::optional<PrinterService::SetupChoice> choice);
    int setupDialogsShown() const { return m_dialogsShown; }
    // What the last set-up dialog was seeded with.
    const PrinterService::SetupChoice& lastSeed() const { return m_lastSeed; }

private:
    std::shared_ptr<std::vector<Job>> m_jobs = std::make_shared<std::vector<Job>>();
    std::deque<std::optional<PrinterService::SetupChoice>> m_answers;
    int m_dialogsShown = 0;
    PrinterService::SetupChoice m_lastSeed;
    PrinterSettings m_oldSettings;
    PrinterService::SetupDialog m_oldDialog;
    PrinterService::TargetFactory m_oldFactory;
};
