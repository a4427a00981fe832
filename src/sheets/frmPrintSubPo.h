#pragma once
// ポイント詳細印刷: the points of every unit per event as cross tables (men,
// women, combined by the sheet mode), re-sorted by total and hand-typed tie
// correction, and printed.
#include "sheets/PointSheetForm.h"

class frmPrintSubPo : public PointSheetForm {
    Q_OBJECT
public:
    explicit frmPrintSubPo(QWidget* parent = nullptr);

protected:
    void setupSheet(SpreadGrid& grid) override;
    bool buildSheets() override;
    void resortShown() override;
    GridPrintResult printShown(SpreadGrid& grid, const QString& header, const QString& footer,
                               ReportTarget& target) override;
};
