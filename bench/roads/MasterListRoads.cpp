// Roads of the master lists: the registered swimmers list of a large meet (5,000
// swimmers in the swimmer screen's grid, three lines each, fifteen a page: 334 pages)
// printed into a PDF file through the print road, against a bare QPdfWriter drawing the
// same items.
#include <QObject>
#include <QStringList>
#include <vector>

#include "ReportPdfRoad.h"
#include "report/GridListRows.h"
#include "report/SwimmerListSource.h"
#include "reports/MasterListReports.h"
#include "reports/Rpt020400.h"
#include "support/MeetFixture.h"

namespace {

constexpr int kSwimmers = 5000;

// The swimmer screen's grid after a search for every swimmer, cells as the grid shows them.
class SwimmerGrid : public QObject, public SwimmerListSource {
public:
    // Each cell follows from the swimmer's number n, so the list prints the same texts in each
    // round.
    explicit SwimmerGrid(int swimmers) {
        const QStringList schools = {"1:小学", "2:中学", "3:高校", "4:大学", "5:一般"};
        for (int n = 1; n <= swimmers; ++n) {
            // All 24 columns exist from the start; those not set below stay empty, as do 9 and 10
            // for two swimmers in three.
            QStringList row(24);
            row[0] = QString::number(n);
            row[1] = QStringLiteral("水泳太郎%1").arg(n);
            row[2] = QStringLiteral("ｽｲｴｲﾀﾛｳ%1").arg(n);
            row[3] = n % 2 ? QStringLiteral("1:男子") : QStringLiteral("2:女子");
            row[4] = QStringLiteral("1:所属１");
            // Columns 5 to 7 use the same 1 + n % 100, so a club's number, name and kana agree;
            // 5,000 swimmers make 100 clubs of 50.
            row[5] = QString::number(1 + n % 100);
            row[6] = QStringLiteral("テストスイミングクラブ%1").arg(1 + n % 100);
            row[7] = QStringLiteral("ﾃｽﾄｽｲﾐﾝｸﾞｸﾗﾌﾞ%1").arg(1 + n % 100);
            if (n % 3 == 0) {
                row[9] = QStringLiteral("市立第%1中学校").arg(1 + n % 40);
                row[10] = QStringLiteral("ｼﾘﾂﾀﾞｲ%1ﾁｭｳｶﾞｯｺｳ").arg(1 + n % 40);
            }
            row[14] = schools[n % schools.size()];
            row[15] = QString::number(1 + n % 3);
            row[16] = QStringLiteral("2010/%1/15").arg(1 + n % 12, 2, 10, QLatin1Char('0'));
            row[17] = QString::number(10 + n % 8);
            row[18] = QStringLiteral("12:中央地区水泳協会");
            row[19] = QStringLiteral("13:東京");
            // Padded to five digits behind the 13: swimmer 42 gets 1300042.
            row[21] = QStringLiteral("13%1").arg(n, 5, 10, QLatin1Char('0'));
            row[23] = QStringLiteral("S%1").arg(n);
            m_rows.push_back(row);
        }
    }
    std::vector<int> listRows() const override {
        return gridListRows(int(m_rows.size()), [](int) { return false; });
    }
    // Columns and rows are counted from 1 here, so column 1 of row 1 is m_rows[0][0]. A column
    // past the end reads as an empty text, but a row outside the grid throws std::out_of_range.
    QString listCellText(int col, int row) const override { return m_rows.at(size_t(row - 1)).value(col - 1); }
    int GetSortKey1() const override { return 0; }
    int GetSortKey2() const override { return 0; }
    QString GetSortKey3() const override { return QStringLiteral("全て"); }
    QString GetSortKey4() const override { return QString(); }

private:
    std::vector<QStringList> m_rows;
};

// Readies the program-wide print state for one report and owns what that state points to, so it
// has to live until the printing is over.
class LargeSwimmerList {
public:
    explicit LargeSwimmerList(RoadSize size) : grid(size.of(kSwimmers)) {
        registerMasterListReports();
        meet.setting(QStringLiteral("大会名印刷"), 1).setting(QStringLiteral("大会名1"), QStringLiteral("ベンチマーク大会"));
        // Cleared before reportSource is set, as the assignment would otherwise wipe the pointer
        // out again.
        gPrintParameters = PrintParameters{};
        gPrintParameters.reportSource = &grid;
        gsRptID = kRegisteredSwimmersId;
    }
    // The destructor's body runs before the members are destroyed, so the global lets go of the
    // grid while it still exists.
    ~LargeSwimmerList() { gPrintParameters = PrintParameters{}; }

    // Declared first, so the message boxes are scripted before the meet is made and until it is
    // gone.
    ScriptedMsgBox boxes;
    MeetFixture meet;
    SwimmerGrid grid;
};

// Kept for what its constructor does at program start, though nothing here uses the name.
const RoadRegistration registeredSwimmersToPdf(
    {.name = QStringLiteral("registered swimmers list of a large meet to PDF"),
     .baselineLabel = QStringLiteral("bare QPdfWriter"),
     .kind = RoadKind::WholeMeet,
     .make = [](RoadSize size) { return std::make_unique<ReportToPdf<LargeSwimmerList>>("the registered swimmers list", size); },
     .rounds = 5,
     .database = false});

}  // namespace
