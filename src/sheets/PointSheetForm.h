#pragma once
// What the two point sheet screens share: the class combo, three sheet tabs laid
// out by the sheet mode, the build, sort, print and close buttons with their keys
// (F5, F1, F4, F10), the status line and the meet settings read at opening. Each
// screen keeps its own sheets: building or printing one never touches the other.
#include <QRect>
#include <QWidget>

#include <array>
#include <vector>

#include "platform/grid/GridPrint.h"
#include "meet/GameSetting.h"
#include "sheets/Pointsub.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class ReportTarget;
class SpreadGrid;

// Where the controls both screens have stand, in twips of the form.
struct PointSheetPlaces {
    QRect classLabel, classCombo, build, tabs, sort, print, close, status;
};

class PointSheetForm : public QWidget {
    Q_OBJECT
public:
    QComboBox* Combo1 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<SpreadGrid*, 3> sheets{};  // the grids of tabs 0, 1 and 2
    QPushButton* Command1 = nullptr;  // 並べ替え (F1)
    QPushButton* Command4 = nullptr;  // 印刷 (F4)
    QPushButton* Command5 = nullptr;  // 結果作成 (F5)
    QPushButton* Command10 = nullptr; // 終了 (F10)
    QLabel* Label2 = nullptr;

    void Command1_Click();
    void Command4_Click();
    void Command5_Click();

    // The class code of the combo ("00" for all classes and for a meet without classes).
    QString pointClass() const;
    bool settingsLoaded() const { return m_settingsOk; }
    // Whether the sheets were built to the end (a stopped build may not be printed or saved).
    bool sheetsComplete() const { return m_complete; }
    const GameSetting& gameSetting() const { return mGameSet; }
    const UnitCaptions& captions() const { return m_captions; }

protected:
    PointSheetForm(const QString& objectName, const QString& caption, QWidget* parent);
    // Builds the controls of both screens and reads the meet settings; false when
    // they could not be read.
    void setUp(const QString& restText, const PointSheetPlaces& places);
    virtual void setupSheet(SpreadGrid& grid) = 0;
    // Builds the sheets of the sheet mode; false when the build was stopped.
    virtual bool buildSheets() = 0;
    virtual void resortShown() = 0;
    // A print choice of the screen that cannot be used: told, and true. Nothing is
    // printed then.
    virtual bool refusePrintChoice() { return false; }
    // Prints the shown sheet on the target.
    virtual GridPrintResult printShown(SpreadGrid& grid, const QString& header, const QString& footer,
                                       ReportTarget& target) = 0;
    // The rows of the shown sheet that hold units (0: nothing to print).
    virtual int shownRows() const;
    SpreadGrid* shownSheet() const;
    // The grid of a sheet (男子, 女子, 総合) by sheet mode; nullptr when the mode has none.
    SpreadGrid* sheetOf(int slot) const;
    // The sheets a build fills, in order: combined, women's, men's as the sheet mode has them.
    std::vector<int> buildOrder() const;
    void refuseIncomplete();

    GameSetting mGameSet;
    UnitCaptions m_captions;
    bool m_settingsOk = false;
    bool m_complete = true;
    QString m_restText;
};
