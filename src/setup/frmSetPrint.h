#pragma once
// 帳票条件: what the reports print, the two record lines of the result reports,
// how qualifying grades are judged, the member-body numbering, the second printer
// and the para-swimming printing of this computer.
#include <QWidget>
#include <QMap>
#include <QVector>

#include "setup/PrintConditions.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSetPrint : public QWidget {
    Q_OBJECT
public:
    explicit frmSetPrint(QWidget* parent = nullptr);

    const PrintChoices& choices() const { return m_choices; }
    bool loaded() const { return m_loaded; }

    // The option of a group by its 大会設定 column and index (1-based).
    QRadioButton* option(const QString& column, int index) const;
    QRadioButton* optPrint10(int index) const { return m_para[index]; }
    QGroupBox* paraFrame() const { return m_paraFrame; }
    QCheckBox* chkGradeAge = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* cmbPrinter2nd = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* CmdExit = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CmdEnd = nullptr;

    void Command1_Click();
    void cmdExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void showChoices();
    void showKana(QLineEdit* kana, qint16 value);
    void optPrint_Click(const QString& column, int index);
    void optPrint10_Click(int index);
    void chkGradeAge_Click();
    void comboClick(QComboBox* combo, QLineEdit* kana, qint16& value, QString& kanaText);
    void subPrinterComboSet();

    PrintChoices m_choices;
    GameSetting m_copy;
    bool m_loaded = false;
    bool m_syncing = false;
    bool m_activationHooked = false;
    QMap<QString, QVector<QRadioButton*>> m_options;  // index 0 unused
    QGroupBox* m_paraFrame = nullptr;
    QRadioButton* m_para[3] = {};
};
