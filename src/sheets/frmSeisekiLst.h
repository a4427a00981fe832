#pragma once
// 成績一覧表: the results-list sheets of the selection made in 成績一覧表印刷, built when
// the window opens: boys, girls and (with points chosen) the team points. The shown sheet
// is printed by the grid's own printing page by page (F4), saved to and loaded from a
// comma-separated file; F10 closes. A right-click in a results grid opens the Edit menu.
#include <QWidget>

#include <array>

#include "platform/file/FileBoxChoice.h"
#include "platform/grid/GridPrint.h"
#include "report/ResultsListSelection.h"
#include "meet/GameSetting.h"
#include "sheets/BuiltSheet.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class ReportTarget;
class SpreadGrid;

class frmSeisekiLst : public QWidget {
    Q_OBJECT
public:
    // The window of the open selection screen's choices.
    explicit frmSeisekiLst(QWidget* parent = nullptr);
    explicit frmSeisekiLst(const ResultsListSelection& selection, QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    std::array<SpreadGrid*, 3> VSS{};  // boys, girls, points (VSSPoint)
    QLineEdit* txtFileName = nullptr;
    QPushButton* cmdFileSelect = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdEnd = nullptr;

    void cmdFileSelect_Click();
    void CmdSave_Click();
    void cmdLoad_Click();
    void CmdPrint_Click();

    // The page count and page ends of a sheet ("0,40,81").
    int miPageCount(int sheet) const { return m_sheets[size_t(sheet)].pageCount(); }
    QString msPageRows(int sheet) const { return m_sheets[size_t(sheet)].pageRowsText(); }
    QString msClassName() const { return m_className; }
    QString msPrintMode() const { return m_printMode; }

    // The header and footer codes of page `page` of `pages` of a sheet.
    QString printHeader(int sheet) const;
    static QString printFooter(const QDateTime& when, int page, int pages);
    // Prints the sheet's pages on the target.
    GridPrintResult printSheet(int sheet, ReportTarget& target);

private:
    void build();
    void setScreenWidths(int sheet);
    // False, after saying so, when the sheet's build stopped before its end: what it
    // shows is not the whole list and is neither saved nor printed.
    bool sheetComplete(int sheet) const;

    ResultsListSelection m_selection;
    GameSetting m_settings;
    std::array<BuiltSheet, 3> m_sheets{BuiltSheet(21), BuiltSheet(21), BuiltSheet(11)};
    QString m_className;
    QString m_printMode;
    FileBoxChoice m_file;  // the file txtFileName names, as chosen
};
