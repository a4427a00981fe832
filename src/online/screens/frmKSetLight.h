#pragma once
// 電光出力: drives the scoreboard by hand: an event's ranking on a ranking line, the
// introduction or results of a heat on a heat line, stopping and clearing lines.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmKSetLight : public QWidget {
    Q_OBJECT
public:
    explicit frmKSetLight(QWidget* parent = nullptr);
    ~frmKSetLight() override;

    void cmdSend_Click();
    void cmdStop_Click();
    void cmdClear_Click();
    void cmdSend2_Click();
    void cmdClear2_Click();
    bool ready() const { return m_ready; }

    QLineEdit* Text4 = nullptr;  // event of the ranking
    QLineEdit* Text3 = nullptr;  // class
    QComboBox* Combo3 = nullptr;  // ranking line
    QComboBox* Combo1 = nullptr;  // what the ranking shows
    QLineEdit* txtRanking = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text1 = nullptr;  // event of the heat
    QLineEdit* Text2 = nullptr;  // heat
    QComboBox* Combo2 = nullptr;  // heat line
    QRadioButton* opt[3] = {};
    QCheckBox* chkHyu = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();
    // Sends; a failure shows "電光送信ＮＧ" and returns false.
    bool sent(bool ok);
    bool m_ready = false;
    bool m_placed = false;
};
