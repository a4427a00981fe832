#pragma once
// The programme print dialog (大会ﾌﾟﾛｸﾞﾗﾑ一覧印刷方法): the programme list by event
// number or by day, or the day timetables ("表紙") with or without the two pool sides
// for a range of meet days. Opened by the programme screen's print and preview; prints
// or previews as the request that opened it asked (F5), and stays open for further
// prints until it is cancelled (F9). The choice itself lives in ProgrammePrintChoice.
#include <array>

#include "report/PrintOptionDialog.h"
#include "report/ProgrammePrintChoice.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPrintTaikaiProgram : public PrintOptionDialog {
    Q_OBJECT
public:
    explicit frmPrintTaikaiProgram(QWidget* parent = nullptr);

    // The choice as the controls show it.
    ProgrammePrintChoice choice() const;

    void InputON();
    void InputOFF();
    void optList_Click(int index);
    void cmdOK_Click();
    void CmdCancel_Click();

    std::array<QRadioButton*, 3> optList{};
    QCheckBox* chkSidePrint = nullptr;
    QLabel* lblTaikai = nullptr;
    QLabel* lblStart = nullptr;
    QLineEdit* txtStart = nullptr;
    QLabel* lblTo = nullptr;
    QLabel* lblEnd = nullptr;
    QLineEdit* txtEnd = nullptr;
    QLabel* lblDay = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

private:
    void Form_Load();
    void setCoverGroupVisible(bool visible);
};
