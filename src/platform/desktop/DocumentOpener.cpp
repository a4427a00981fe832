#include "platform/desktop/DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class DesktopServicesOpener final : public DocumentOpener {
public:
    bool open(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

DocumentOpener* g_installed = nullptr;

}  // namespace

DocumentOpener& documentOpener() {
    static DesktopServicesOpener real;
    return g_installed ? *g_installed : real;
}

DocumentOpener* setDocumentOpener(DocumentOpener* opener) {
    DocumentOpener* previous = g_installed;
    g_installed = opener;
    return previous;
}
