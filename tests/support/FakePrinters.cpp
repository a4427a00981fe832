/*
 * Swaps the settings, printer list, set-up dialog and target factory of the shared printer service
 * for scripted ones; the destructor restores what was saved and clears the list. With recordJobs()
 * each job draws into a target that copies its recording into the job list as it is destroyed. A
 * job therefore appears in jobs() only once its target has been let go. Dialog answers are used up
 * in the order they were queued.
 */
#include "support/FakePrinters.h"

#include <gtest/gtest.h>

namespace {

class ListCatalog final : public PrinterCatalog {
public:
    ListCatalog(QStringList installed, QString def) : m_installed(std::move(installed)), m_default(std::move(def)) {}
    QStringList installedPrinters() const override { return m_installed; }
    QString defaultPrinter() const override { return m_default; }

private:
    QStringList m_installed;
    QString m_default;
};

// A recording target that hands its job over when the engine is done with it.
class JobTarget final : public RecordingTarget {
public:
    explicit JobTarget(std::shared_ptr<std::vector<FakePrinters::Job>> jobs) : m_jobs(std::move(jobs)) {}
    ~JobTarget() override {
        FakePrinters::Job job;
        job.texts = texts();
        job.lines = lines();
        job.pages = pagesDrawn();
        job.ended = ended();
        job.aborted = aborted();
        job.landscape = landscape();
        m_jobs->push_back(std::move(job));
    }

private:
    // Shared with FakePrinters, so a target that outlives it still has a list to write to.
    std::shared_ptr<std::vector<FakePrinters::Job>> m_jobs;
};

}  // namespace

QStringList FakePrinters::Job::textsOfPage(int page) const {
    QStringList out;
    for (const auto& t : texts)
        if (t.page == page) out << t.text;
    return out;
}

FakePrinters::FakePrinters(const QStringList& installed, const QString& defaultPrinter) {
    PrinterService& service = printerService();
    m_oldSettings = service.settings();
    service.setSettings(PrinterSettings{});
    service.setCatalog(std::make_unique<ListCatalog>(installed, defaultPrinter));
    // The handler captures this, so the destructor must take it out of the service again.
    m_oldDialog = service.setSetupDialog([this](const PrinterService::SetupChoice& seed, int, QWidget*) {
        ++m_dialogsShown;
        m_lastSeed = seed;
        // An unexpected dialog fails the test but is answered as cancelled, so the code that asked
        // can carry on.
        if (m_answers.empty()) {
            ADD_FAILURE() << "unscripted printer set-up dialog";
            return std::optional<PrinterService::SetupChoice>();
        }
        auto answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
    // No factory is installed until recordJobs() sets one.
    m_oldFactory = service.setTargetFactory(nullptr);
}

FakePrinters::~FakePrinters() {
    PrinterService& service = printerService();
    service.setCatalog(nullptr);
    service.setSettings(m_oldSettings);
    service.setSetupDialog(m_oldDialog);
    service.setTargetFactory(m_oldFactory);
}

void FakePrinters::recordJobs(std::function<void()> beforeJob) {
    printerService().setTargetFactory(
        [jobs = m_jobs, beforeJob = std::move(beforeJob)](QWidget*) -> std::unique_ptr<ReportTarget> {
            if (beforeJob) beforeJob();
            return std::make_unique<JobTarget>(jobs);
        });
}

void FakePrinters::answerSetup(std::optional<PrinterService::SetupChoice> choice) {
    m_answers.push_back(std::move(choice));
}
