#pragma once
// The meet database list (初期ﾒﾆｭｰ): lists the meet files of the database folder with
// each meet's name and period, opens the chosen meet, creates a meet from the
// template, deletes a meet and changes the database folder.
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class MeetListReading;
struct MeetSummary;
class QPushButton;

// The folder the meet list shows: [Path] Database, or the program folder when that is
// not set.
QString meetListFolder();

class frmInit : public QWidget {
    Q_OBJECT
public:
    // readAhead: the list's files read ahead (see MeetListReading), used when they are
    // still the folder's files.
    explicit frmInit(QWidget* parent = nullptr, MeetListReading* readAhead = nullptr);

    // Moves the window to the main window's top-left corner.
    void placeTopLeft();

    void cmdSel_Click();
    void cmdNew_Click();
    void cmdDel_Click();
    void cmdPath_Click();
    void cmdClose_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtPath = nullptr;
    QPushButton* cmdSel = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdPath = nullptr;
    QPushButton* cmdClose = nullptr;
    QListWidget* lstList = nullptr;

private:
    bool funListUp(MeetListReading* readAhead = nullptr);
    // Shows a meet file's line as its summary tells: name and period, in use, or damaged
    // (with the warning box).
    void showListLine(QListWidgetItem* item, int number, const MeetSummary& meet);
    void setButtonsAfterListing(bool complete);
    // [Path] Database, or an empty text after the message that it is not set.
    QString databaseFolderOrWarn();
    // Opens the meet file, checks its structure and switches the main window to it.
    bool meetIsCurrent(const QString& path);
    bool openAsCurrentMeet(const QString& path, const QString& number, const QString& name);
};
