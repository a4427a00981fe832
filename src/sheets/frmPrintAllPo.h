#pragma once
// ポイント総合印刷: the point totals of the meet's units as ranked sheets (men,
// women, combined by the sheet mode), for one class or the sums over ticked
// classes; tie corrections typed by hand and re-sorted; printing; the sheet saved
// to and loaded from a comma-separated file.
#include "platform/file/FileBoxChoice.h"
#include "sheets/PointSheetForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

class frmPrintAllPo : public PointSheetForm {
    Q_OBJECT
public:
    explicit frmPrintAllPo(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    SpreadGrid* vaClass = nullptr;
    QCheckBox* Check1 = nullptr;  // 情報印刷を行う
    QCheckBox* Check2 = nullptr;  // 印刷順位指定
    QLineEdit* Text1 = nullptr;   // rank limit
    QLineEdit* txtFileName = nullptr;
    QPushButton* cmdFileSelect = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;

    // The class numbers ticked in the class selection grid, in row order.
    std::vector<int> tickedClasses() const;

    void cmdFileSelect_Click();
    void cmdSave_Click();
    void cmdLoad_Click();

protected:
    void setupSheet(SpreadGrid& grid) override;
    bool buildSheets() override;
    void resortShown() override;
    bool refusePrintChoice() override;
    GridPrintResult printShown(SpreadGrid& grid, const QString& header, const QString& footer,
                               ReportTarget& target) override;

private:
    FileBoxChoice m_file;  // the file txtFileName names, as chosen
};
