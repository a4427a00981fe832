/*
 * Gathers the rows of several queries into one flat list, in query order, with nothing to mark
 * where one query's rows end.
 */
#include "MeetRows.h"

#include "platform/db/MeetConnection.h"

std::vector<QVariantList> rowsOf(const QStringList& queries) {
    std::vector<QVariantList> rows;
    for (const QString& q : queries)
        for (Recordset rs = gdbMain.OpenRecordset(q, dbOpenSnapshot); !rs.Eof(); rs.MoveNext()) {
            QVariantList row;
            for (int i = 0; i < rs.FieldCount(); ++i) row << rs.Fields(i).Value();
            rows.push_back(row);
        }
    return rows;
}
