#pragma once
// What the meet documents share while they draw: an item in its own font and the class names.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>


class ReportTarget;

namespace meetdoc {

// Draws a text at (x, y) in the font named (set only when another is in force);
// nothing for an empty text.
void put(ReportTarget& target, const QString& font, double x, double y, const QString& text);

// The class names by class number, as stored (a Null name as ""): read once for a report
// instead of once per line. Database errors are thrown.
QHash<qint32, QString> classNames();
// The class name of an event as a document prints it: "" for a Null class number or a
// class without a row; cut to `bytes` so that it keeps out of the next column.
QString className(const QHash<qint32, QString>& names, const QVariant& classNo, int bytes);

}  // namespace meetdoc
