/*
 * Writes the schema's table list as INI lines, numbering tables and fields from 1, and encodes
 * them in one step at the end.
 */
#include "common/DBCheckIniText.h"

#include <QStringList>

#include "common/MeetSchema.h"
#include "platform/text/TextFieldWriter.h"

namespace schema {

QByteArray dbCheckIniText() {
    const std::vector<const Table*> tables = templateTables();
    QStringList lines;
    lines << QStringLiteral("[DBCHK]");
    lines << QStringLiteral("TableCount=%1").arg(tables.size());
    lines << QStringLiteral("OldTableCount=%1").arg(oldTableCount());
    int n = 0;
    for (const Table* t : tables) {
        ++n;
        const QString key = QStringLiteral("Table%1").arg(n);
        lines << key + QStringLiteral("Name=") + t->name;
        lines << key + QStringLiteral("Fieldcount=%1").arg(t->columns.size());
        lines << key + QStringLiteral("Flg=%1").arg(t->keepTemplateRows ? 1 : 0);
        // The older layout is a leading part of the list: if oldTableCount() were 40, Table41
        // would get no Oldcount line.
        if (n <= oldTableCount()) lines << key + QStringLiteral("Oldcount=%1").arg(t->oldColumnCount);
        int k = 0;
        // The counter rises before use, so the first column is FieldName1.
        for (const Column& c : t->columns) lines << key + QStringLiteral("FieldName%1=").arg(++k) + c.name;
    }
    return TextLineWriter().lines(lines);
}

}  // namespace schema
