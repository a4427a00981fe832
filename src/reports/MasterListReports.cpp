/*
 * Ties each master and entry list's report ID to the procedure that draws it and to its title.
 * registerMasterListReports passes them one by one to add, which wraps the procedure in the form
 * the report engine calls. Nothing is drawn here; the procedures run when the engine calls the
 * stored entry.
 */
#include "reports/MasterListReports.h"

#include "report/ReportRegistry.h"
#include "reports/EntryCheckLists.h"
#include "reports/MasterGridLists.h"
#include "reports/RecordTableLists.h"
#include "reports/Rpt020400.h"
#include "reports/Rpt020500.h"
#include "reports/Rpt020600.h"
#include "reports/Rpt020800.h"
#include "reports/Rpt030500.h"

namespace {

using Procedure = qint32 (*)(ReportTarget&, qint32&, qint32&);

// The engine passes a DispatchView as fourth argument, which these procedures don't take, so the
// lambda drops it. It captures the function pointer by value and so stays valid after add returns.
void add(const QString& id, Procedure procedure, const QString& title, bool inPreview = true) {
    registerReport(id, ReportEntry{[procedure](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                       return procedure(t, first, last);
                                   },
                                   nullptr, inPreview, title});
}

}  // namespace

void registerMasterListReports() {
    add(kRegionalBodyListId, funRpt020100, QStringLiteral("地域団体名一覧"));
    add(kMemberBodyListId, funRpt020200, QStringLiteral("加盟団体名一覧"));
    add(kAffiliationListId, funRpt020300, QStringLiteral("所属名一覧"));
    add(kRelayTeamListId, funRpt020800, QStringLiteral("チーム一覧"));
    add(kRegisteredSwimmersId, funRpt020400, QStringLiteral("登録選手一覧"));
    add(kSwimmerEntrySheetId, funRpt020500, QStringLiteral("エントリー一覧"));
    add(kSearchedSwimmersId, funRpt020600, QStringLiteral("選手一覧"));
    add(kAffiliationEntriesId, funRpt030500, QStringLiteral("所属別エントリー一覧"));
    add(kRecordListId, funRpt020700, QStringLiteral("記録一覧"));
    // Shares its title with the entry above; only the ID and the procedure tell the two apart.
    add(kRecordListVariantId, funRpt020900, QStringLiteral("記録一覧"));
    add(kEntryLimitListId, funRpt021000, QStringLiteral("エントリー制限一覧"));
    // The entry check screen's grid is printed only, never previewed.
    add(kEntryCheckGridListId, funRpt000004, QStringLiteral("エントリーチェック"), false);
    add(kEntryCheckTableListId, funRpt000000, QStringLiteral("エントリーチェック"));
}
