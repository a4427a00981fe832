#include "platform/desktop/DocumentOpener.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

#include "platform/desktop/ServiceSlot.h"

namespace {

// How long xdg-open may take to find no program for a document. Where the desktop has a
// viewer, xdg-open either hands the document over and ends at once, or (outside the big
// desktops) runs the viewer itself and ends only when the viewer is closed; how a viewer
// ends after the user has seen the document is no failure to open it.
constexpr qint64 kNoProgramFoundWithinMs = 10000;

// The desktop's own opener, xdg-open, which hands the document to the program the user's
// desktop associates with its type (or reports that there is none). QDesktopServices
// starts the same program but cannot tell when it found nothing to open the file with.
class XdgDocumentOpener final : public DocumentOpener {
public:
    bool open(const QString& path, const std::function<void()>& failed) override {
        const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (launcher.isEmpty()) return false;
        // Not owned by anything: a viewer that outlives the program is not ended with it.
        auto* run = new QProcess;
        run->setStandardOutputFile(QProcess::nullDevice());
        run->setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer started;
        started.start();
        QObject::connect(run, &QProcess::finished, run,
                         [run, failed, started](int code, QProcess::ExitStatus status) {
                             const bool foundNothing = status != QProcess::NormalExit || code != 0;
                             if (foundNothing && failed && started.elapsed() < kNoProgramFoundWithinMs) failed();
                             run->deleteLater();
                         });
        run->start(launcher, {path});
        if (!run->waitForStarted()) {
            delete run;
            return false;
        }
        return true;
    }
};

ServiceSlot<DocumentOpener>& slot() {
    static XdgDocumentOpener own;
    static ServiceSlot<DocumentOpener> s(own);
    return s;
}

}  // namespace

DocumentOpener& documentOpener() { return slot().get(); }

DocumentOpener* setDocumentOpener(DocumentOpener* opener) { return slot().install(opener); }
