#include "exchange/achievers/AchieverListOutput.h"

#include "common/ServiceSlot.h"
#include "report/PrintParameters.h"
#include "report/ReportFrame.h"
#include "reports/AchieverListFile.h"

namespace {

// The run's choices as the list and the file read them.
void setListParameters(const AchieverListParameters& p) {
    giStdGroup = static_cast<qint16>(p.category);
    giStdLimit = static_cast<qint16>(p.judge);
    gsStdName = p.printName;
    gsStdPrecision = p.judgeUnit;
    giStdTop = static_cast<qint16>(p.rankLimit);
}

// The program's own: the report "Rpt040100" through the screen's print road, and the
// record lists' text file.
class ReportAchieverList final : public AchieverListOutput {
public:
    bool print(QWidget* form, bool preview, const AchieverListParameters& parameters) override {
        setListParameters(parameters);
        return preview ? funPreview(form) : funPrint(form);
    }
    bool writeTextFile(const QString& folder, const AchieverListParameters& parameters) override {
        setListParameters(parameters);
        return RptCsvStdRecord(folder);
    }
};

ServiceSlot<AchieverListOutput>& slot() {
    static ReportAchieverList own;
    static ServiceSlot<AchieverListOutput> s(own);
    return s;
}

}  // namespace

AchieverListOutput& achieverListOutput() { return slot().get(); }

AchieverListOutput* setAchieverListOutput(AchieverListOutput* output) { return slot().install(output); }
