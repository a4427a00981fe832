#pragma once
// Every file and folder dialog goes through the installed FileDialogService,
// so that tests can answer them without a window.
#include <QString>

class QWidget;

struct FileDialogRequest {
    // AnyFile: a file to open or a new name, without an overwrite question (one dialog
    // serving a job that writes the file and one that reads it).
    enum Kind { OpenFile, SaveFile, Folder, AnyFile };
    Kind kind = OpenFile;
    QString caption;
    QString directory;  // start folder, or start file for OpenFile/SaveFile
    QString filter;     // "説明 (*.txt);;すべて (*)", empty for folders
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString choose(QWidget* parent, const FileDialogRequest& request) = 0;
};

FileDialogService& fileDialogService();
FileDialogService* setFileDialogService(FileDialogService* service);  // returns the previous one

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& directory,
                       const QString& filter = QString());
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& directory,
                       const QString& filter = QString());
QString chooseAnyFile(QWidget* parent, const QString& caption, const QString& directory,
                      const QString& filter = QString());
QString chooseFolder(QWidget* parent, const QString& caption, const QString& directory);
