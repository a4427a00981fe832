#include "platform/desktop/FileDialogs.h"

#include "platform/desktop/ServiceSlot.h"

#include <QFileDialog>

namespace {

class QtFileDialogService final : public FileDialogService {
public:
    QString choose(QWidget* parent, const FileDialogRequest& r) override {
        switch (r.kind) {
        case FileDialogRequest::OpenFile:
            return QFileDialog::getOpenFileName(parent, r.caption, r.directory, r.filter);
        case FileDialogRequest::SaveFile:
            return QFileDialog::getSaveFileName(parent, r.caption, r.directory, r.filter);
        case FileDialogRequest::Folder:
            return QFileDialog::getExistingDirectory(parent, r.caption, r.directory);
        case FileDialogRequest::AnyFile: {
            QFileDialog dialog(parent, r.caption, r.directory, r.filter);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                          : QString();
        }
        }
        return QString();
    }
};

ServiceSlot<FileDialogService>& slot() {
    static QtFileDialogService own;
    static ServiceSlot<FileDialogService> s(own);
    return s;
}

QString ask(QWidget* parent, FileDialogRequest::Kind kind, const QString& caption,
            const QString& directory, const QString& filter) {
    FileDialogRequest r;
    r.kind = kind;
    r.caption = caption;
    r.directory = directory;
    r.filter = filter;
    return fileDialogService().choose(parent, r);
}

}  // namespace

FileDialogService& fileDialogService() { return slot().get(); }

FileDialogService* setFileDialogService(FileDialogService* service) { return slot().install(service); }

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& directory,
                       const QString& filter) {
    return ask(parent, FileDialogRequest::OpenFile, caption, directory, filter);
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& directory,
                       const QString& filter) {
    return ask(parent, FileDialogRequest::SaveFile, caption, directory, filter);
}

QString chooseAnyFile(QWidget* parent, const QString& caption, const QString& directory,
                      const QString& filter) {
    return ask(parent, FileDialogRequest::AnyFile, caption, directory, filter);
}

QString chooseFolder(QWidget* parent, const QString& caption, const QString& directory) {
    return ask(parent, FileDialogRequest::Folder, caption, directory, QString());
}
