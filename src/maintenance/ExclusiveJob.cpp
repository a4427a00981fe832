/*
 * Swaps gdbMain from the shared connection to an exclusive one for the lifetime of one object, and
 * back to shared in its destructor. The path is read from gsMdbPath once, at construction, so the
 * reopening goes to the same file even if that global changes during the job. Database errors of
 * the job become operator text in one function.
 */
#include "maintenance/ExclusiveJob.h"

#include "common/DbErrors.h"
#include "common/MeetAccess.h"
#include "maintenance/DataInitialisation.h"
#include "maintenance/ExclusiveUse.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "shell/AppGlobals.h"

namespace {

void openShared(const QString& path) {
    if (gdbMain.isOpen() && !gdbMain.isExclusive()) return;
    if (gdbMain.isOpen()) gdbMain.Close();
    gdbMain = Database();
    funMDBOpen(path, false);
}

}  // namespace

ExclusiveMeetJob::ExclusiveMeetJob() : m_path(gsMdbPath) {
    try {
        if (gdbMain.isOpen()) gdbMain.Close();
        gdbMain = Database();
        gdbMain = gwsMain.OpenDatabase(m_path, true, false);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the shared reopening has
        // to happen here before the error goes on.
        openShared(m_path);  // refused: the meet stays open as it was
        throw;
    }
}

ExclusiveMeetJob::~ExclusiveMeetJob() { openShared(m_path); }

QString ExclusiveMeetJob::refusalNow() {
    if (!gdbMain.isOpen() || !gdbMain.openElsewhere()) return QString();
    return exclusiveJobErrorText(DbError::make(dberr::FileInUse, gdbMain.Name()));
}

QString exclusiveJobErrorText(const DbError& e) {
    switch (exclusiveRefusalOf(e.number())) {
    case ExclusiveRefusal::Maintenance: return maintenanceRefusalText();
    case ExclusiveRefusal::InUse: return inOrdinaryUseText();
    case ExclusiveRefusal::None: break;
    }
    if (funDBErrCheck(e, gsDBErrMsg) != 0) return gsDBErrMsg;
    return e.description();
}
