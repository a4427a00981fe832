#pragma once
// 資格級設定: the qualification-grade limit times of the meet (CLASS) in a grid, written
// to a text file ("出力"), printed 60 rows a page (F4) and updated from a qualification
// table data file (F2). F10 closes.
#include <QWidget>

#include "platform/grid/GridPrint.h"

class OutputFolderBox;
class QLabel;
class QPushButton;
class ReportTarget;
class SpreadGrid;

class frmDataQRank : public QWidget {
    Q_OBJECT
public:
    explicit frmDataQRank(QWidget* parent = nullptr);

    SpreadGrid* SS_Rank = nullptr;
    OutputFolderBox* folderBox = nullptr;
    QPushButton* cmdCSV = nullptr;
    QLabel* lblFilePath = nullptr;
    QPushButton* cmdFileSelect = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdEnd = nullptr;

    // Reads the table into the grid; DbError on failure, and the grid no longer counts
    // as the table until a reading succeeds.
    void subQRankLoad();
    void cmdCSV_Click();
    void cmdFileSelect_Click();
    void CmdSave_Click();
    void CmdPrint_Click();

    // Prints the grid's pages of 60 rows on the target.
    GridPrintResult printTable(ReportTarget& target);

private:
    // False, after saying so, when the last reading of the table failed: the grid is not
    // the table as stored, and nothing is written or printed from it.
    bool tableShown() const;

    bool m_loaded = false;
};
