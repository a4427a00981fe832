#include "shell/AccessTable.h"

#include <QCursor>
#include <QGuiApplication>

#include "common/MeetSchema.h"
#include "common/MsgBox.h"
#include "common/SchemaSql.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"

namespace {

// The hourglass while the table is made.
class WaitCursor {
public:
    WaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_set = true;
        }
    }
    ~WaitCursor() {
        if (m_set) QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_set = false;
};

// Errors that only say the work is done already: the table (3010) or the
// database (3204) exists, an item is not in the collection (3265).
bool isSkipped(int number) {
    return number == dberr::TableExists || number == dberr::DatabaseExists || number == dberr::ItemNotFound;
}

}  // namespace

void subAccessTableCreate() {
    WaitCursor wait;
    try {
        gdbMain.CreateTable(schema::tableDef(*schema::findTable(schema::kAccessTable)));
    } catch (const DbError& e) {
        if (!isSkipped(e.number())) MsgBox(QStringLiteral("%1(%2)").arg(e.description()).arg(e.number()));
    }
}
