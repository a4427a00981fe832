#pragma once
// JPNSYS記録データ出力: the events of the programme in the upper list, those to report
// moved into the lower one (▼ ▲ ▼▼ ▲▲), an output folder or diskette drive, and the run
// (F5) that writes RESULTS.DAT and a copy of the meet information file there.
//
// A line carries its event (the programme UID, and the event number it is sorted by),
// so that the run never reads an event back from the line's text. The output goes to
// the folder the screen shows; a folder on a diskette drive is its diskette's top
// folder, and the run then fills numbered diskettes. The program folder, the database
// folder and any folder inside or around them are refused.
#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "exchange/ExchangeControls.h"
#include "exchange/jpnsys/EventLines.h"
#include "exchange/jpnsys/JpnsysView.h"
#include "exchange/jpnsys/OutputDriveCheck.h"
#include "platform/file/ChosenFolder.h"

class frmDataJPNSysGame : public QWidget, public JpnsysJobView {
    Q_OBJECT
public:
    explicit frmDataJPNSysGame(QWidget* parent = nullptr);

    // The item data of a line: the programme UID (Qt::UserRole, the list helpers' item
    // data) and the event number (kEventNumberRole).
    static constexpr int kEventNumberRole = Qt::UserRole + 1;

    QLabel* Label7 = nullptr;  // heading of List1
    QListWidget* List1 = nullptr;
    QPushButton* CommandA = nullptr;  // ▼
    QPushButton* CommandB = nullptr;  // ▲
    QPushButton* CommandC = nullptr;  // ▼▼
    QPushButton* CommandD = nullptr;  // ▲▲
    QLabel* Label5 = nullptr;  // heading of List2
    QListWidget* List2 = nullptr;
    QLabel* Label2 = nullptr;  // instruction line
    QGroupBox* Frame1 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Dir1 = nullptr;      // the output folder
    QPushButton* Drive1 = nullptr;  // its chooser
    QListWidget* File1 = nullptr;   // the files in it
    QLabel* Label3 = nullptr;  // status line 1
    QLabel* Label4 = nullptr;  // status line 2
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command5 = nullptr;   // 実行(F5)
    QPushButton* Command10 = nullptr;  // 終了(F10)

    void CommandA_Click();
    void CommandB_Click();
    void CommandC_Click();
    void CommandD_Click();
    void Drive1_Click();
    void Command5_Click();
    void Command10_Click();

    bool running() const { return m_running; }
    int formatConfirmed() const { return m_check.iFormatConfirmed; }
    // The folder the run writes into, as the screen shows it.
    QString targetFolder() const;

    // JpnsysJobView
    void subStatusPrint1(const QString& text) override;
    void subStatusPrint2(const QString& text) override;
    void setProgressMaximum(qint64 maximum) override;
    void setProgress(qint64 value) override;
    void refreshFiles() override;
    void pump() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLists();
    void buildOutputFrame();
    void Form_Load();
    bool subProgramListLoad();
    bool readProgramme();
    void fillList(QListWidget* list);
    void pressedIn(QListWidget* list);
    bool functionKey(int key);
    bool targetRefused(const QString& folder);
    bool prepareFolder(const QString& folder, std::optional<ChosenFolder>& chosen);
    void setFolder(const QString& folder);

    std::vector<ListedEvent> m_events;
    std::vector<QString> m_lines;
    bool bPrintNo = false;
    bool m_classUse = false;
    OutputDriveCheck m_check{*this};
    bool m_running = false;
    bool m_activationHooked = false;
    QElapsedTimer m_pumpClock;
};
