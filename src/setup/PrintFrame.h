#pragma once
// The print frame of the list screens ("印刷設定"): print directly (chosen at
// start) or preview, and the button that runs the screen's list through
// funPrint or funPreview, which choose the report by the screen's name.
#include <QGroupBox>

class QPushButton;
class QRadioButton;

class PrintFrame : public QGroupBox {
    Q_OBJECT
public:
    // `form` is the screen whose list is printed.
    PrintFrame(QWidget* form, QWidget* parent);

    QRadioButton* Option1 = nullptr;  // "印刷"
    QRadioButton* Option2 = nullptr;  // "プレビュー"
    QPushButton* CmdExit = nullptr;   // "実行 (F4)"

    void CmdExit_Click();

private:
    QWidget* m_form;
};
