/*
 * Sorts the error number of a failed exclusive open into the cases the operator is told about, and
 * holds a file exclusively on a private workspace until release or destruction.
 */
#include "maintenance/ExclusiveUse.h"

#include "platform/db/DbError.h"

ExclusiveRefusal exclusiveRefusalOf(int errorNumber) {
    switch (errorNumber) {
    case dberr::OpenedExclusively: return ExclusiveRefusal::Maintenance;
    case dberr::FileInUse:
    case dberr::DatabaseLocked: return ExclusiveRefusal::InUse;
    default: return ExclusiveRefusal::None;
    }
}

QString maintenanceRefusalText() { return QStringLiteral("ある端末がこの大会データを保守(初期化など)中です。"); }

ExclusiveMeetFile::ExclusiveMeetFile(const QString& path, bool readOnly)
    : m_db(m_ws.OpenDatabase(path, true, readOnly)) {}

ExclusiveMeetFile::~ExclusiveMeetFile() { release(); }

void ExclusiveMeetFile::release() {
    // The destructor calls release again after an early one; this test makes the second call do
    // nothing.
    if (m_db.isOpen()) m_db.Close();
}
