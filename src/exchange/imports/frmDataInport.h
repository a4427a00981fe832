#pragma once
// SCMSYS・CSV取込: imports swimmers with their entries, or relay teams, from the
// SCMSYS record files of a folder or from a CSV file, keeping the file's numbers or
// numbering from a start number; shows the progress, the status and the error list of
// the run, lets the user stop it between two records, and prints the error list.
//
// The screen is the sink of the run it starts (ImportSink): the importers drive its
// progress bar, status line and error list, and ask it for a cancel between records.
// While a run goes on, Read, Print and Close stay disabled and the window does not
// close; Cancel only asks the run to stop.
#include <QDate>
#include <QWidget>
#include <functional>

#include "exchange/ExchangeControls.h"
#include "exchange/imports/ImportSink.h"

class frmDataInport : public QWidget, public ImportSink {
    Q_OBJECT
public:
    explicit frmDataInport(QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* DirSCM = nullptr;        // the folder of the SCMSYS files
    QPushButton* cmdDirSel = nullptr;   // "フォルダ指定": the folder chooser
    QRadioButton* OptSCM[2] = {};
    QRadioButton* OptCsv[2] = {};
    QLineEdit* txtCSV[2] = {};
    QPushButton* cmdFileSel[2] = {};    // cmdFileSel(3) and cmdFileSel(4)
    QRadioButton* OptIO[3] = {};        // OptIO(1), OptIO(2); [0] unused
    QLabel* Label2 = nullptr;
    QLineEdit* txtNo = nullptr;
    QGroupBox* errorFrame = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdRead = nullptr;
    QPushButton* cmdWrite = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* PrgBar = nullptr;

    void cmdRead_Click();
    void cmdWrite_Click();
    void CmdCancel_Click();
    void Command3_Click();
    void cmdFileSel_Click(int index);  // 3 or 4
    void cmdDirSel_Click();

    bool running() const { return m_running; }
    // The import name of the printed title, by the tab and option chosen.
    QString importName() const;

    // The date the run counts birth years at when the meet gives none (tests set it).
    void setToday(const QDate& today) { m_today = today; }
    // Hears of every pause of a run between two records (tests act there as a user would).
    void setOnPause(std::function<void()> onPause) { m_onPause = std::move(onPause); }

    // ImportSink
    void setProgressMaximum(qint64 maximum) override;
    void setProgress(qint64 value) override;
    void setStatus(const QString& text) override;
    void addError(const ImportError& error) override;
    bool cancelRequested() override;
    using ImportSink::addError;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void resetProgress();
    void optCsvChosen(int index);
    void runImport(std::optional<qint64> firstNumber);
    bool functionKey(int key);

    bool m_running = false;
    bool m_cancel = false;
    bool m_activationHooked = false;
    QString m_lastFile;  // the file dialog's last file name
    QDate m_today;
    std::function<void()> m_onPause;
};
