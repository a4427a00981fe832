/*
 * Helpers for drawing the meet documents: put places a text in a given font, while classNames and
 * className turn class numbers into printable names. A report calls classNames once and passes the
 * resulting hash to className for each event, so the lines need no query of their own.
 */
#include "reports/MeetDocumentPage.h"


#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"

namespace meetdoc {

void put(ReportTarget& target, const QString& font, double x, double y, const QString& text) {
    if (text.isEmpty()) return;
    if (target.fontName() != font) target.setFontName(font);
    target.textAt(x, y, text);
}

QHash<qint32, QString> classNames() {
    QHash<qint32, QString> names;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"),
                                         dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant number = rs.value(QStringLiteral("番号"));
        // Rows with a Null number are passed over, and of several rows with one number the first
        // read is kept.
        if (!isNullValue(number) && !names.contains(number.toInt()))
            names.insert(number.toInt(), vbCStr(rs.value(QStringLiteral("クラス名称"))));
    }
    return names;
}

QString className(const QHash<qint32, QString>& names, const QVariant& classNo, int bytes) {
    if (isNullValue(classNo)) return {};
    const auto it = names.constFind(classNo.toInt());
    if (it == names.constEnd() || it->isEmpty()) return {};
    // Trimmed after the cut, so blanks at the end of the shortened name go too.
    return vbRTrim(funFieldValue(*it, 2, bytes).toString());
}

}  // namespace meetdoc
