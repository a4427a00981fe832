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

    void subQRankLoad();
    void cmdCSV_Click();
    void cmdFileSelect_Click();
    void CmdSave_Click();
    void CmdPrint_Click();

    // Prints the grid's pages of 60 rows on the target.
    GridPrintResult printTable(ReportTarget& target);
};
