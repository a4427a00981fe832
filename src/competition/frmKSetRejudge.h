#pragma once
// 再判定処理: judges the stored results of one event, or of every event, again: the
// qualifying grade and the standards reached, written back into the record master.
// Enter in the event number box only shows the event's rows.
#include <QWidget>

#include "competition/EventRejudging.h"
#include "meet/GameSetting.h"
#include "meet/WriteMarks.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class SpreadGrid;

class frmKSetRejudge : public QWidget {
    Q_OBJECT
public:
    explicit frmKSetRejudge(QWidget* parent = nullptr);

    QLineEdit* txtNo = nullptr;
    QCheckBox* chkKyu = nullptr;
    QCheckBox* chkTime = nullptr;
    QCheckBox* chkAllResult = nullptr;
    QPushButton* cmdChkStart = nullptr;
    QPushButton* cmdEnd = nullptr;
    QLabel* lblShumokName = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    SpreadGrid* SS_Heat = nullptr;

    void cmdChkStart_Click();

private:
    void buildControls();
    void Form_Load();
    void txtNo_KeyPress();
    // Judges (judge true) or only shows the event of that number, then with
    // chkAllResult every other event; the notices of the run come at its end.
    void subRejudgeStart(qint32 eventNumber, bool judge);
    // One event into the grid; false when the run must stop.
    bool showEventRows(qint32 eventNumber, const JudgeChoice& choice, std::vector<HeldHeat>& held);
    void fillLine(int row, const RejudgeLine& line);
    void clearGrid();

    GameSetting m_gs;
    WriteMarkOwner m_markOwner;
    int m_rowCount = 0;
};
