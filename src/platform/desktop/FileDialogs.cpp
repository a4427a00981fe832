/*
 * Turns a caller's request for a path into a FileDialogRequest and passes it to whichever service
 * the slot holds, Qt's dialogs unless another is installed. Open, folder and any-file requests
 * come back from choose() as plain text, empty on cancel. Saving takes its own path through
 * chooseSaveName() and SaveDialog, which settles the extension and the overwrite question before
 * it closes and hands back a ChosenFileName rather than text.
 */
#include "platform/desktop/FileDialogs.h"

#include "platform/desktop/MsgBox.h"
#include "platform/desktop/ServiceSlot.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// The save dialog: the name the operator confirms gets the request's extension before
// the dialog asks about a file standing under it, and counts as chosen the moment they
// agree. The dialog asks its question itself (through the message box service), so it is
// Qt's own dialog on every desktop: a native one would ask about the name as typed.
class SaveDialog final : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const FileDialogRequest& r)
        : QFileDialog(parent, r.caption, r.directory, r.filter), m_extension(r.extension) {
        setAcceptMode(AcceptSave);
        setFileMode(AnyFile);
        setOption(DontUseNativeDialog);
        // The base class would otherwise ask its own overwrite question on top of the one in
        // accept().
        setOption(DontConfirmOverwrite);
        if (!m_extension.isEmpty()) setDefaultSuffix(m_extension);
    }

    const std::optional<ChosenFileName>& chosen() const { return m_chosen; }

    // Runs on each attempt to confirm, perhaps several times for one dialog: returning without the
    // base accept() leaves the dialog open for another name.
    void accept() override {
        const QStringList files = selectedFiles();
        // A folder typed or picked is opened, as the dialog always does.
        if (files.size() != 1 || QFileInfo(files.front()).isDir()) {
            QFileDialog::accept();
            return;
        }
        // The default suffix is added by Qt only to a name that has none, so "report.v2" with
        // "pdf" becomes "report.v2.pdf" only here.
        const QString path = withExtension(files.front(), m_extension);
        // The second button is the default, so Enter answers No and keeps the file; any answer but
        // Yes goes back to the open dialog.
        if (QFileInfo::exists(path) &&
            MsgBox(QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                   vbYesNo + vbExclamation + vbDefaultButton2, windowTitle()) != vbYes)
            return;
        // Made before the base accept(), so that the name counts from the operator's answer and
        // not from the dialog's end.
        m_chosen.emplace(path);
        QFileDialog::accept();
        // The base class may refuse the name and stay open; the choice is then dropped, and the
        // next attempt starts without one.
        if (result() != Accepted) m_chosen.reset();
    }

private:
    QString m_extension;
    std::optional<ChosenFileName> m_chosen;
};

class QtFileDialogService final : public FileDialogService {
public:
    QString choose(QWidget* parent, const FileDialogRequest& r) override {
        switch (r.kind) {
        case FileDialogRequest::OpenFile:
            return QFileDialog::getOpenFileName(parent, r.caption, r.directory, r.filter);
        case FileDialogRequest::SaveFile: {
            // Only the path leaves as text; the ChosenFileName itself ends with this block.
            // chooseSaveFile() calls chooseSaveName() directly and so keeps it.
            const std::optional<ChosenFileName> name = chooseSaveName(parent, r);
            return name ? name->path() : QString();
        }
        case FileDialogRequest::Folder:
            return QFileDialog::getExistingDirectory(parent, r.caption, r.directory);
        case FileDialogRequest::AnyFile: {
            QFileDialog dialog(parent, r.caption, r.directory, r.filter);
            // This mode lets a name through that does not exist yet, while AcceptOpen below keeps
            // the overwrite question away.
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                          : QString();
        }
        }
        return QString();
    }

    std::optional<ChosenFileName> chooseSaveName(QWidget* parent, const FileDialogRequest& r) override {
        SaveDialog dialog(parent, r);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        // chosen() refers into the dialog, so the return copies the value out before the dialog is
        // destroyed.
        return dialog.chosen();
    }
};

ServiceSlot<FileDialogService>& slot() {
    // Built before the slot that refers to it, and therefore destroyed after it at program end.
    static QtFileDialogService own;
    static ServiceSlot<FileDialogService> s(own);
    return s;
}

FileDialogRequest request(FileDialogRequest::Kind kind, const QString& caption, const QString& directory,
                          const QString& filter) {
    FileDialogRequest r;
    r.kind = kind;
    r.caption = caption;
    r.directory = directory;
    r.filter = filter;
    return r;
}

QString ask(QWidget* parent, FileDialogRequest::Kind kind, const QString& caption,
            const QString& directory, const QString& filter) {
    return fileDialogService().choose(parent, request(kind, caption, directory, filter));
}

}  // namespace

FileDialogService& fileDialogService() { return slot().get(); }

FileDialogService* setFileDialogService(FileDialogService* service) { return slot().install(service); }

// The dot is part of the comparison: with "pdf", "a.PDF" stays as it is, while "apdf" becomes
// "apdf.pdf".
QString withExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty() || path.endsWith(u'.' + extension, Qt::CaseInsensitive)) return path;
    return path + u'.' + extension;
}

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& directory,
                       const QString& filter) {
    return ask(parent, FileDialogRequest::OpenFile, caption, directory, filter);
}

std::optional<ChosenFileName> chooseSaveFile(QWidget* parent, const QString& caption, const QString& directory,
                                             const QString& filter, const QString& extension) {
    FileDialogRequest r = request(FileDialogRequest::SaveFile, caption, directory, filter);
    // request() leaves the extension empty, as only saving uses it.
    r.extension = extension;
    return fileDialogService().chooseSaveName(parent, r);
}

QString chooseAnyFile(QWidget* parent, const QString& caption, const QString& directory,
                      const QString& filter) {
    return ask(parent, FileDialogRequest::AnyFile, caption, directory, filter);
}

QString chooseFolder(QWidget* parent, const QString& caption, const QString& directory) {
    return ask(parent, FileDialogRequest::Folder, caption, directory, QString());
}
