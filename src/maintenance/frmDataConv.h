#pragma once
// レストア・コンバート: puts a meet back under a number without a file, from a backup set
// (joined from one folder or from diskettes) or from an older-system file rIri.mdb
// (DataRestore); a meet of an older layout then goes to the upgrade window.
#include <QWidget>

#include <array>

class DriveList;
class FolderList;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frmDataConv : public QWidget {
    Q_OBJECT
public:
    explicit frmDataConv(QWidget* parent = nullptr);

    void CmdExit_Click();
    void CmdEnd_Click();
    bool funListUpAll();
    bool funEmptyNoCheck();
    bool funRestoreRun();
    bool running() const { return m_running; }

    QLabel* lblFileName = nullptr;
    QListWidget* lstList = nullptr;
    std::array<QRadioButton*, 3> OptFile{};  // index 0 unused, as the control array counts from 1
    QLabel* lblDriveName = nullptr;
    DriveList* Drive1 = nullptr;
    QLabel* lblFoldname = nullptr;
    FolderList* Dir1 = nullptr;
    QPushButton* CmdExit = nullptr;
    QPushButton* CmdEnd = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // The run; true when the meet file was installed and opened.
    bool run();
    QString chosenNumber() const;
    // True when the chosen number has no meet file.
    bool chosenNumberFree() const;
    // After a run: the chosen number's entry names the meet file the run put in place.
    void showInstalledMeet();

    bool m_running = false;
    bool m_placed = false;
};
