#pragma once
// Every file and folder dialog goes through the installed FileDialogService,
// so that tests can answer them without a window.
#include <QString>

#include <optional>

#include "platform/file/ChosenFileName.h"

class QWidget;

struct FileDialogRequest {
    // AnyFile: a file to open or a new name, without an overwrite question (one dialog
    // serving a job that writes the file and one that reads it).
    enum Kind { OpenFile, SaveFile, Folder, AnyFile };
    Kind kind = OpenFile;
    QString caption;
    QString directory;  // start folder, or start file for OpenFile/SaveFile
    QString filter;     // "説明 (*.txt);;すべて (*)", empty for folders
    // SaveFile: the extension the file is written with ("pdf"), or empty. A name the
    // operator gives without it gets it before the dialog asks about a file standing
    // under the name, so that the question is about the file really written.
    QString extension;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // An open, folder or any-file dialog: the chosen path, or an empty text when the user
    // cancelled.
    virtual QString choose(QWidget* parent, const FileDialogRequest& request) = 0;
    // A save dialog: the name the operator confirmed (with the request's extension), taken
    // as chosen the moment they confirmed it, after the dialog's question about a file
    // standing under it (see ChosenFileName); nothing when they cancelled.
    virtual std::optional<ChosenFileName> chooseSaveName(QWidget* parent, const FileDialogRequest& request) = 0;
};

FileDialogService& fileDialogService();
FileDialogService* setFileDialogService(FileDialogService* service);  // returns the previous one

// The name `path` with the extension: `path` itself when it already ends with "." and the
// extension (in any letter case) or the extension is empty.
QString withExtension(const QString& path, const QString& extension);

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& directory,
                       const QString& filter = QString());
// The save dialog: see FileDialogService::chooseSaveName.
std::optional<ChosenFileName> chooseSaveFile(QWidget* parent, const QString& caption, const QString& directory,
                                             const QString& filter = QString(), const QString& extension = QString());
QString chooseAnyFile(QWidget* parent, const QString& caption, const QString& directory,
                      const QString& filter = QString());
QString chooseFolder(QWidget* parent, const QString& caption, const QString& directory);
