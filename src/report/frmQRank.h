#pragma once
// 資格級ﾗﾝｷﾝｸﾞ印刷: the print menu of the qualifying-grade ranking. The lowest grade (an
// empty box lists every grade) and the order are chosen here; the ranking is previewed
// (F3), printed (F4) or written as its text file into the folder chosen; F10 closes.
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Sets the print parameters of the ranking: the report ID, the fonts, a drawing pass,
// the lowest grade as the box's number (0 for every grade) and the order (the option
// chosen: 0 event number, 1 sex, 2 class).
bool funSetQRankPara(const QString& gradeBoxText, int orderOption);

class frmQRank : public QWidget {
    Q_OBJECT
public:
    explicit frmQRank(QWidget* parent = nullptr);

    QGroupBox* fraCondition = nullptr;  // 印刷条件
    QLineEdit* txtQ = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* optSort[3] = {};
    QGroupBox* fraFile = nullptr;       // ファイル出力
    QPushButton* Drive1 = nullptr;      // chooses the folder
    QPlainTextEdit* Dir1 = nullptr;     // the folder chosen
    QPushButton* cmdCSV = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdEnd = nullptr;

    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdCSV_Click();
    void cmdEnd_Click();
    void Drive1_Click();

    // The folder of the text file.
    QString folder() const;
    void setFolder(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    bool setParameters();

    bool m_placed = false;
};
