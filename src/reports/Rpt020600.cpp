/*
 * Prints a swimmer list broken into groups by the field that was searched for. The grid gives the
 * row numbers, groupKeys works out one key text per row with the help of SwimmerLookups, and
 * searchedSwimmerPages turns rows and keys into lines already marked for showing the key or
 * leaving a blank line. drawPage follows those marks and reads the other texts from the grid as it
 * draws. The grid must therefore outlive the plan, and its sort keys must not change in between.
 */
#include "reports/Rpt020600.h"

#include <QHash>
#include <exception>
#include <memory>
#include <optional>

#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/ColumnFit.h"
#include "report/PrintParameters.h"
#include "report/ReportLookups.h"
#include "report/SharedPageProcedures.h"
#include "report/SwimmerListSource.h"
#include "reports/EntrySheet.h"
#include "reports/PlannedReport.h"
#include "common/TrappedRun.h"

namespace {

const QString kProcedure = QStringLiteral("funRpt020600");
// From y 47 the 55th line lies at 47 + 54 * 4 = 263, clear of the footer at 270.
constexpr int kLinesPerPage = 55;
constexpr double kLinePitch = 4;
constexpr double kFontSize = 11;

// Columns of the swimmer grid.
enum Column {
    kNumber = 1, kName = 2, kKana = 3, kMainSlot = 5, kAffName1 = 7, kAffKana1 = 8, kSchool = 15, kGrade = 16,
    kBirth = 17, kAge = 18, kRegion = 19, kFedCode = 22, kNewFedCode = 23, kSearchCode = 24,
};

// The names the header prints for a search target: the sort order and the group caption.
struct TargetNames {
    const char16_t* sortName;
    const char16_t* groupCaption;
};
// Indexed by the search target, so the order must match the case numbers in groupKeys: entry 4,
// 所属名順, belongs to case 4, the affiliation name. Entry 0 forms no groups and so has no caption.
const TargetNames kTargets[] = {
    {u"全て", nullptr},
    {u"氏名順", u"氏名(漢字)"},
    {u"氏名(カナ)順", u"氏名(読み仮名)"},
    {u"生年月日順", u"生年月日"},
    {u"所属名順", u"所属名(漢字)"},
    {u"所属名(カナ)順", u"所属名(カナ)"},
    {u"加盟-登録団体順", u"加盟-登録団体"},
    {u"団体番号順", u"団体番号"},
    {u"検索コード順", u"検索コード"},
    {u"日水連コード順", u"管理番号"},
};

// A target outside the table gives nullptr, on which the header leaves out both names.
const TargetNames* targetNames(int target) {
    return target >= 0 && target < int(std::size(kTargets)) ? &kTargets[target] : nullptr;
}

// What the keys and lines look up, read once per call.
class SwimmerLookups {
public:
    // Keeps a reference to the grid, not a copy, so this object must not be used after the grid is
    // gone.
    explicit SwimmerLookups(const ListGridSource& grid) : m_grid(grid) {
        Recordset rs =
            gdbMain.OpenRecordset(QStringLiteral("SELECT 加盟団体番号, 加盟団体名称 FROM 加盟団体"), dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext())
            if (!rs.Fields(0).isNull()) m_memberBodies.insert(rs.Fields(0).Value().toInt(), rs.Fields(1).Value().toString());
        m_shortForms = schoolShortForms();
    }

    QString cell(int col, int row) const { return m_grid.listCellText(col, row); }

    // The main affiliation of a row: the affiliation its 主所属 code names (1 to 3, or 4
    // for the meet's 選手使用所属); offset 0 the name, 1 the kana.
    QString mainAffiliation(int row, int offset) {
        // The code stands before a colon: "2:..." gives slot 2, with the name in column 7 + 3 = 10
        // and the kana in 11.
        int slot = funCInt(cell(kMainSlot, row).section(u':', 0, 0));
        if (slot == 4) {
            // Fetched at the first row that needs it and then kept, so later rows with code 4 make
            // no further call.
            if (!m_meetSlot) m_meetSlot = shownValue(funRefTaikai(1));
            slot = *m_meetSlot;
        }
        if (slot < 1 || slot > 3) return QString();
        return cell(kAffName1 + 3 * (slot - 1) + offset, row);
    }

    // The member body name of a federation code and its registered body in full-width
    // characters; "" for a code whose first two characters name no member body.
    QString memberBodyKey(const QString& code) const {
        bool numeric = false;
        const int body = code.left(2).trimmed().toInt(&numeric);
        const QString name = numeric ? m_memberBodies.value(body).trimmed() : QString();
        // With the code "13005", 13 finds the member body and the characters "005" follow its name
        // after five spaces. A code of 2 to 4 characters gives the name alone.
        return code.size() >= 5 ? name + QStringLiteral("     ") + funToWide(code.mid(2, 3)) : name;
    }

    QString shortSchool(int row) const {
        const QString school = cell(kSchool, row);
        // A label missing from the table gives "", which drawLine treats like a swimmer without a
        // school.
        return school.isEmpty() ? QString() : m_shortForms.value(codeLabel(school).trimmed());
    }

private:
    const ListGridSource& m_grid;
    QHash<int, QString> m_memberBodies;
    QHash<QString, QString> m_shortForms;
    std::optional<qint16> m_meetSlot;
};

// The group key of every listed row for the search target.
std::vector<QString> groupKeys(const std::vector<int>& rows, int target, SwimmerLookups& look) {
    std::vector<QString> keys;
    QString last;  // a row without a federation code joins the group above
    for (int row : rows) {
        QString key;
        // Target 0 and unknown targets reach the default: the keys stay empty and the list runs on
        // without groups.
        switch (target) {
        case 1: key = look.cell(kName, row).left(1); break;
        case 2: key = look.cell(kKana, row).left(1); break;
        case 3: key = look.cell(kBirth, row); break;
        case 4: key = look.mainAffiliation(row, 0); break;
        case 5: key = look.mainAffiliation(row, 1); break;
        case 6: {
            const QString code = look.cell(kFedCode, row);
            // last takes the key just made, so several such rows in succession join the same
            // group. At the top of the list there is no group above, and the key is "".
            key = code.size() >= 2 ? look.memberBodyKey(code) : last;
            break;
        }
        case 7: key = look.cell(kRegion, row); break;
        case 8: key = look.cell(kSearchCode, row); break;
        case 9: key = look.cell(kNewFedCode, row); break;
        default: break;
        }
        keys.push_back(key);
        last = key;
    }
    return keys;
}

void drawLine(ReportTarget& t, SwimmerLookups& look, const SearchedSwimmerLine& line, double y) {
    const int row = line.row;
    const auto put = [&](double x, double end, const QString& font, const QString& text) {
        t.setFontName(font);
        // Measures with the current font size and not kFontSize, because the group key may be
        // printed smaller.
        t.textAt(x, y, fitColumn(text, end - x, t.fontSize()));
    };
    t.setFontSize(kFontSize);
    if (line.showKey) {
        // A long group (a member body with its registered body) is printed smaller, not cut.
        t.setFontSize(fittingFontSize(line.key, 51 - 12, kFontSize, 7));
        put(12, 51, gsFontName2, line.key);
        // Back to full size, or the swimmer's own columns would shrink along with a long key.
        t.setFontSize(kFontSize);
    }
    put(56, 68, gsFontName2, funFormatAt(look.cell(kNumber, row), 5));
    put(69, 100, gsFontName1, look.cell(kName, row));
    put(101, 133, gsFontName1, look.mainAffiliation(row, 0));
    const QString school = look.shortSchool(row);
    if (!school.isEmpty()) {
        put(134, 138, gsFontName1, school);
        // The grade depends on the school: without a short form neither is printed, and a grade of
        // "0" is left off.
        const QString grade = look.cell(kGrade, row);
        if (grade != u"0") put(139, 145, gsFontName1, grade);
    }
    put(146, 158, gsFontName2, look.cell(kAge, row));
    put(159, 179, gsFontName2, look.cell(kNewFedCode, row));
    put(179, 205, gsFontName2, look.cell(kFedCode, row));
}

struct SearchedSwimmersPlan {
    const SwimmerListSource* grid = nullptr;
    // Set only when the grid lists rows. Being a pointer, it also lets the const drawPage call
    // mainAffiliation, which may still store the meet's slot.
    std::shared_ptr<SwimmerLookups> look;
    std::vector<std::vector<SearchedSwimmerLine>> pages;

    qint32 pageCount() const { return qint32(pages.size()); }
    void drawPage(ReportTarget& target, qint32 page) const {
        double y = funRpt020600HDR(target, gsFontName1, page, grid->GetSortKey1(), grid->GetSortKey2(),
                                   grid->GetSortKey3(), grid->GetSortKey4());
        for (const SearchedSwimmerLine& line : pages[size_t(page - 1)]) {
            if (line.blankBefore) y += kLinePitch;
            drawLine(target, *look, line, y);
            y += kLinePitch;
        }
    }
};

}  // namespace

// Both lists must be equally long, keys[i] belonging to rows[i].
std::vector<std::vector<SearchedSwimmerLine>> searchedSwimmerPages(const std::vector<int>& rows,
                                                                   const std::vector<QString>& keys) {
    std::vector<std::vector<SearchedSwimmerLine>> pages;
    int used = kLinesPerPage;  // the first swimmer opens page 1
    QString previous;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString& key = keys[i];
        // Each key is compared only with the one directly before it, so the rows must come sorted
        // by key; a key that returns later starts a new group. Spaces at either end do not count
        // as a difference.
        bool change = key.trimmed() != previous.trimmed();
        if (used >= kLinesPerPage) {
            pages.emplace_back();
            used = 0;
            // The first swimmer of every page shows its group.
            change = !key.trimmed().isEmpty();
        }
        // A blank line comes before a new group, but never first on a page, and a group
        // that begins on a page's last line takes that line without one.
        const bool blank = change && used > 0 && used + 2 <= kLinesPerPage;
        pages.back().push_back({rows[i], key, change, blank});
        // Has to count the same steps that drawPage adds to y, or the lines would run past the
        // foot of the page.
        used += blank ? 2 : 1;
        previous = key;
    }
    return pages;
}

qint32 funRpt020600HDR(ReportTarget& t, const QString& fontName, qint32 page, int sexFilter, int searchTarget,
                       const QString& from, const QString& to) {
    t.setFontName(fontName);
    t.setFontSize(11);
    t.textAt(185, 17, QStringLiteral("Page"));
    t.textAt(195, 17, funFormatAt(QString::number(page), 4));
    QString sex;
    if (sexFilter == 0) sex = QStringLiteral("(全て)");
    else if (sexFilter == 1) sex = QStringLiteral("(男子)");
    else if (sexFilter == 2) sex = QStringLiteral("(女子)");
    t.setFontSize(20);
    t.textAt(80, 19, QStringLiteral("選手一覧 ") + sex);
    t.setDrawStyle(DrawStyle::Solid);
    t.setDrawWidth(3);
    t.line(10, 28, 194, 0);
    t.setFontSize(11);
    const TargetNames* names = targetNames(searchTarget);
    if (names) t.textAt(12, 31, QString::fromUtf16(names->sortName));
    t.textAt(54, 31, QStringLiteral("検索条件："));
    // A search with only a start value prints that value alone; a range is joined by ～. Either is
    // fitted to the 130 mm between x 74 and 204.
    t.textAt(74, 31, fitColumn(to.isEmpty() ? from : from + QStringLiteral("～") + to, 204 - 74, 11));
    t.line(10, 37, 194, 0);
    if (names && names->groupCaption) t.textAt(12, 39, QString::fromUtf16(names->groupCaption));
    t.textAt(54, 39, QStringLiteral("登録№"));
    t.textAt(69, 39, QStringLiteral("氏名"));
    t.textAt(101, 39, QStringLiteral("所属名"));
    t.textAt(133, 39, QStringLiteral("学年"));
    t.textAt(143, 39, QStringLiteral("年齢"));
    t.textAt(154, 39, QStringLiteral("日水連コード"));
    t.setDrawWidth(1);
    t.line(10, 45, 194, 0);
    // Runs from y 37 to 270 and parts the group column, whose text ends at x 51, from the swimmer
    // columns.
    t.line(52, 37, 0, 233);
    SubDrawFOT(t, 10, 270, 195, 135);
    return 47;
}

qint32 funRpt020600(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runTrapped(kProcedure, [&]() -> qint32 {
        return runPlannedReport<SearchedSwimmersPlan>(
            target, firstPage, lastPage, kSearchedSwimmersId, kProcedure, [](SearchedSwimmersPlan& plan) {
                plan.grid = reportSourceAs<SwimmerListSource>();
                const std::vector<int> rows = plan.grid ? plan.grid->listRows() : std::vector<int>{};
                // Leaves before the lookups are built: without a grid there is nothing to
                // dereference, and without rows their tables need not be read.
                if (rows.empty()) return PlanEnd::Made;
                plan.look = std::make_shared<SwimmerLookups>(*plan.grid);
                // GetSortKey2 is also what drawPage hands the header as the search target, so the
                // keys and the captions agree.
                plan.pages = searchedSwimmerPages(rows, groupKeys(rows, plan.grid->GetSortKey2(), *plan.look));
                return PlanEnd::Made;
            });
    });
}
