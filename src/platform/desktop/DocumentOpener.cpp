#include "platform/desktop/DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/desktop/ServiceSlot.h"

namespace {

class DesktopServicesOpener final : public DocumentOpener {
public:
    bool open(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

ServiceSlot<DocumentOpener>& slot() {
    static DesktopServicesOpener own;
    static ServiceSlot<DocumentOpener> s(own);
    return s;
}

}  // namespace

DocumentOpener& documentOpener() { return slot().get(); }

DocumentOpener* setDocumentOpener(DocumentOpener* opener) { return slot().install(opener); }
