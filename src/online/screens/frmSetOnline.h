#pragma once
// オンライン設定: switches the online mode with the timing unit on or off, picks the
// serial port, the flash of new records, the scoreboard line and standard-record
// display, and the print options the result reports share. Saved by 設定終了 (F10);
// the close box saves nothing.
#include <QDialog>

class NumberBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class frmSetOnline : public QDialog {
    Q_OBJECT
public:
    explicit frmSetOnline(QWidget* parent = nullptr);

    void optOnline_Click(int index);
    // The flash time typed, taken when the box is left or before 設定終了 acts; a time
    // outside 1 to 99 seconds is refused (false) after the message.
    bool txtFlashTime_LostFocus();
    void Command1_Click();

    QRadioButton* optOnline[2] = {};
    QGroupBox* fraPort = nullptr;
    QComboBox* cmbPort = nullptr;
    QCheckBox* chkFlash = nullptr;
    NumberBox* txtFlashTime = nullptr;
    QGroupBox* fraDenko = nullptr;
    QComboBox* cmbDenko = nullptr;
    QCheckBox* chkHyu = nullptr;
    QCheckBox* ChkLank = nullptr;
    QRadioButton* optYear[3] = {};
    QRadioButton* optQ_S[4] = {};
    QCheckBox* chkReacPrint = nullptr;
    QCheckBox* chkReaction = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSettings();
    QList<QWidget*> m_portControls;
    // The port settings ("9600,N,8,2") and the polling interval in ms: not shown, saved back
    // as they were read.
    QString m_settings;
    QString m_interval;
    qint16 m_flashTime = 10;
};
