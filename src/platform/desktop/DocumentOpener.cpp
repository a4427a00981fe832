#include "platform/desktop/DocumentOpener.h"

#include <QObject>
#include <QProcess>
#include <QStandardPaths>

#include "platform/desktop/ServiceSlot.h"

namespace {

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
        QObject::connect(run, &QProcess::finished, run, [run, failed](int code, QProcess::ExitStatus status) {
            if ((status != QProcess::NormalExit || code != 0) && failed) failed();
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
