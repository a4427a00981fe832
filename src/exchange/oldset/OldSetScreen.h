#pragma once
// What the two screens of the transfer between systems share: the drive frame (the
// folder of the diskette drive, chosen through the folder dialog, and its files), the
// option box, the two status labels, the progress bar and the run and close buttons
// (F5, F10). A run disables both buttons until it returns.
#include <QWidget>

#include "exchange/ExchangeControls.h"
#include "exchange/oldset/OldSetTransfer.h"

class OldSetScreen : public QWidget, public TransferStatus {
    Q_OBJECT
public:
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Dir1 = nullptr;      // the drive's folder
    QPushButton* Drive1 = nullptr;  // chooses it
    QListWidget* File1 = nullptr;   // what the folder holds
    QCheckBox* Check1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command10 = nullptr;

    // The drive (folder) the job works on.
    QString drive() const;
    void setDrive(const QString& folder);

    void Command5_Click();
    void Command10_Click();
    void Drive1_Change();
    bool running() const { return m_running; }

    // TransferStatus: the labels show 25 bytes, repainted at once.
    void stage(const QString& text) override;
    void item(const QString& text) override;
    void progress(int value, int maximum) override;

protected:
    OldSetScreen(const QString& name, const QString& caption, const QString& frameCaption, const QString& option,
                 const QString& guide, QWidget* parent);
    virtual void runJob() = 0;
    virtual void driveChosen() {}
    const QString& caption() const { return m_caption; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showFiles();
    void clearStatus();

    QString m_caption;
    QString m_guide;
    bool m_running = false;
    bool m_placed = false;
};
