/*
 * Reads the programme rows and turns them into lines whose columns line up by byte width, not by
 * character count. readProgrammeEvents keeps the fields as variants, so empty ones stay apart from
 * zero until eventLine fits each to its column. Heading, line and flag test share one layout: a
 * changed width or limit has to be followed through all of them.
 */
#include "exchange/jpnsys/EventLines.h"

#include "common/BodyNames.h"
#include "common/CodeTables.h"
#include "common/DbErrors.h"
#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

constexpr int kMostEventNumber = 999;
constexpr int kMostHeats = 99;

QString left(const QVariant& value, int width) { return funFieldValue(value, 2, width).toString(); }

// A number right-aligned in its width; the flag when it is larger than the column
// holds, blanks when it is empty.
QString number(const QVariant& value, int width, int largest) {
    // Null and blank skip the comparison and are left to the padding below. In a column of 3 with
    // a limit of 999, 999 prints as it is and 1000 becomes "***".
    if (!isNullValue(value) && !isBlankText(vbCStr(value)) && funFieldValue(value, 1, 0).toInt() > largest)
        return QString(width, u'*');
    return funFieldValue(value, 4, width).toString();
}

}  // namespace

QString eventLineHeading(bool printNo, bool classUse) {
    const QString front = printNo ? QStringLiteral(" No 印刷No 性別") : QStringLiteral(" No  性別");
    return front + QStringLiteral("  種目") + vbSpace(13) + QStringLiteral("距離  予決") + vbSpace(8) +
           QStringLiteral("組  ") + (classUse ? QStringLiteral("クラス") : QStringLiteral("　　　")) + vbSpace(18) +
           QStringLiteral("開催日") + vbSpace(4) + QStringLiteral("時刻");
}

// Fields are padded to full width and joined by two blanks, so an empty one does not shift the
// next: 3 + 2 bytes put the sex at byte 6, and with the printed number 3 + 3 more put it at 12.
QString eventLine(const ListedEvent& e, bool printNo, const QString& className) {
    QString line = number(e.eventNumber, 3, kMostEventNumber) + vbSpace(2);
    if (printNo) line += number(e.printedNumber, 3, kMostEventNumber) + vbSpace(3);
    line += funLeftB(funMojiOut(QStringLiteral("性別"), e.sex), 4) + vbSpace(2);
    line += left(e.stroke, 14) + vbSpace(2);
    line += funFieldValue(e.distance, 4, 5).toString() + vbSpace(2);
    line += left(e.round, 10) + vbSpace(2);
    line += number(e.heats, 2, kMostHeats) + vbSpace(2);
    line += funLeftB(className, 20) + vbSpace(2);
    line += left(e.day, 10) + vbSpace(2);
    line += left(e.time, 5);
    return line;
}

// Uses the same limits as eventLine, so the answer matches the stars shown in these two columns.
bool eventLineFlagged(const ListedEvent& e) {
    return funFieldValue(e.eventNumber, 1, 0).toInt() > kMostEventNumber ||
           funFieldValue(e.heats, 1, 0).toInt() > kMostHeats;
}

// Text that is not wholly a number, such as "12a", also gives 0.
qint32 eventNumberOf(const ListedEvent& e) {
    bool ok = false;
    const qint32 n = vbTrim(vbCStr(e.eventNumber)).toInt(&ok);
    return ok ? n : 0;
}

// On false printNo keeps the value the caller gave it.
bool funGetPrintNoSetting(bool& printNo, const QString& caption) {
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 印刷用競技番号 FROM 大会設定"), dbOpenSnapshot,
                                             dbReadOnly);
        if (rs.RecordCount() != 1) return false;
        printNo = funFieldValue(rs.Fields(0).Value(), 1, 0).toInt() == 1;
        return true;
    } catch (const DbError& e) {
        showDbErrorBox(e, caption, QStringLiteral("(対象：大会設定データ)"));
        return false;
    }
}

// Fields are fetched by position, so the SELECT list and the indexes below must change together.
// There is no ORDER BY: the rows come in no promised order.
std::vector<ListedEvent> readProgrammeEvents(bool classUse) {
    const QString columns = QStringLiteral(
        "SELECT プログラム.UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別, 予決, 日付, 時間, クラス番号 FROM プログラム");
    Recordset rs = gdbMain.OpenRecordset(
        classUse ? columns + QStringLiteral(" INNER JOIN クラス ON クラス.番号 = プログラム.クラス番号") : columns,
        dbOpenForwardOnly, dbReadOnly);
    std::vector<ListedEvent> events;
    for (; !rs.Eof(); rs.MoveNext()) {
        ListedEvent e;
        e.uid = rs.Fields(0).Value().toInt();
        e.eventNumber = rs.Fields(1).Value();
        e.printedNumber = rs.Fields(2).Value();
        e.heats = rs.Fields(3).Value();
        e.stroke = rs.Fields(4).Value();
        e.distance = rs.Fields(5).Value();
        e.sex = rs.Fields(6).Value();
        e.round = rs.Fields(7).Value();
        e.day = rs.Fields(8).Value();
        e.time = rs.Fields(9).Value();
        e.classNo = rs.Fields(10).Value();
        events.push_back(e);
    }
    return events;
}

std::vector<QString> eventLines(const std::vector<ListedEvent>& events, bool printNo, bool classUse) {
    std::vector<QString> lines;
    lines.reserve(events.size());
    for (const ListedEvent& e : events) {
        // The blanks hold the class column open, so day and time stay at their bytes in a meet
        // without classes.
        const QString className =
            classUse ? funGetClassName(qint16(funFieldValue(e.classNo, 1, 0).toInt())) : vbSpace(20);
        lines.push_back(eventLine(e, printNo, className));
    }
    return lines;
}
