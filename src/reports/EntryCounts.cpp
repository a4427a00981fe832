/*
 * Counts the entrants of each entered key and formats the result as fields for sheets and files.
 * In key order the lines are built directly in memory. In event-number order buildProgramWorkTable
 * first matches the keys to events and stores the rows in a temporary table, and
 * readProgramWorkTable then reads them back sorted, so the build must come first on the same
 * connection. Both ways yield CountLine values with the count already turned into text, and
 * countFields fits them for either output.
 */
#include "reports/EntryCounts.h"

#include <optional>

#include "common/BodyNames.h"
#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "reports/EnteredEventKeys.h"
#include "reports/ParticipantEntrants.h"
#include "reports/ParticipantEvents.h"
#include "platform/text/TextFieldWriter.h"

namespace participants {

QString countText(qint64 count, bool relay) {
    // The 4 is a minimum width: 12 becomes "  12", while a count of five digits is printed whole
    // and makes the field wider.
    return QString::number(count).rightJustified(4, u' ') + (relay ? QStringLiteral(" ﾁｰﾑ") : QStringLiteral(" 名"));
}

std::vector<CountLine> keyCountLines(const EnteredKeyLists& keys, Entrants& entrants, bool useClasses) {
    std::vector<CountLine> lines;
    for (const auto* list : {&keys.individual, &keys.relay}) {
        // The list is recognised by its address, so the loop has to run over pointers to the
        // members of keys and not over copies.
        const bool relay = list == &keys.relay;
        for (const EnteredKey& k : *list) {
            const EntrantFilter filter = listFilter(k.sex, vbCStr(k.stroke), vbCStr(k.distance), k.classNo, useClasses);
            const auto rows = entrants.select(relay ? ListKind::Teams : ListKind::Swimmers, filter);
            // A key for which no entrant is selected still gets its line, with a count of 0. There
            // is no event number in key order, hence the empty first value.
            lines.push_back({QVariant(), k.sex, k.stroke, k.distance, k.classNo,
                             countText(static_cast<qint64>(rows.size()), relay)});
        }
    }
    return lines;
}

qint32 buildProgramWorkTable(const EnteredKeyLists& keys, Entrants& entrants, bool useClasses) {
    // The temporary table lives as long as the connection, so a second run would fail at CREATE
    // without this. The temp. prefix confines the drop to the temporary table; a table of that
    // name in the meet file is left alone.
    gdbMain.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.tblProgramtempt"));
    gdbMain.Execute(QStringLiteral("CREATE TEMP TABLE tblProgramtempt (競技番号 DOUBLE, 性別 DOUBLE, 種目 TEXT,"
                                   " 距離 TEXT, クラス番号 DOUBLE, エントリー番号 TEXT)"));
    qint32 placed = 0;
    for (const auto* list : {&keys.individual, &keys.relay}) {
        const bool relay = list == &keys.relay;
        for (const EnteredKey& k : *list) {
            const std::optional<ProgrammeEvent> e = eventOfKey(k.sex, k.stroke, k.distance, k.classNo, useClasses);
            // A key without a matching event gets no row, so the result can be smaller than the
            // number of keys.
            if (!e) continue;
            // The filter uses the values of the event found, not those of the key, so that the
            // count belongs to the event whose number is printed beside it.
            const EntrantFilter filter = listFilter(e->sex, vbCStr(e->stroke), vbCStr(e->distance), e->classNo, useClasses);
            const qint64 count =
                static_cast<qint64>(entrants.select(relay ? ListKind::Teams : ListKind::Swimmers, filter).size());
            // The column エントリー番号 holds the finished count text, such as "  12 名", and
            // readProgramWorkTable takes it back unchanged as the count.
            gdbMain.Execute(QStringLiteral("INSERT INTO tblProgramtempt (競技番号, 性別, 種目, 距離, クラス番号, エントリー番号)"
                                           " VALUES (?, ?, ?, ?, ?, ?)"),
                            {e->eventNo, e->sex, e->stroke, vbTrim(vbCStr(e->distance)), e->classNo, countText(count, relay)});
            ++placed;
        }
    }
    return placed;
}

// Rows of one event number stay in the order they were placed: individual keys first.
std::vector<CountLine> readProgramWorkTable() {
    std::vector<CountLine> lines;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM tblProgramtempt ORDER BY 競技番号, rowid"),
                                         dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext())
        lines.push_back({rs.value(QStringLiteral("競技番号")), rs.value(QStringLiteral("性別")),
                         rs.value(QStringLiteral("種目")), rs.value(QStringLiteral("距離")),
                         rs.value(QStringLiteral("クラス番号")), vbCStr(rs.value(QStringLiteral("エントリー番号")))});
    return lines;
}

QStringList countFields(const CountLine& line, bool withEventNumber, bool useClasses, bool forFile) {
    // A file's fields are made safe before they are fitted, so they keep their width.
    const auto fitted = [forFile](const QVariant& v, int width, textfield::Align align) {
        if (forFile) return textfield::fitted(v, width, align);
        // Mode 2 stands for left and 4 for right alignment here, with the same widths as in the
        // files.
        return funFieldValue(v, align == textfield::Align::Left ? 2 : 4, width).toString();
    };
    QStringList fields;
    if (withEventNumber) {
        // A whole number stored as a number prints without decimals.
        const QVariant no = line.eventNo.isNull() ? QVariant() : QVariant(line.eventNo.toLongLong());
        fields << funFieldValue(no, 4, 5).toString();
    }
    fields << funMojiOut(QStringLiteral("性別"), line.sex);
    fields << fitted(line.stroke, 14, textfield::Align::Left);
    fields << fitted(line.distance, 5, textfield::Align::Right);
    if (useClasses) {
        // The class name comes padded to its 20 bytes.
        const QString className =
            funGetClassName(static_cast<qint16>(line.classNo.isNull() ? 0 : line.classNo.toInt()));
        fields << (forFile ? textfield::safeKeepingWidth(className) : className);
    }
    fields << line.count;
    return fields;
}

}  // namespace participants
