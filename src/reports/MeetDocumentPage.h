#pragma once
// What the meet documents share while they draw: an item in its own font, and the run
// of a report procedure that shows its error box under the procedure's name.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <functional>

class ReportTarget;

namespace meetdoc {

// Draws a text at (x, y) in the font named (set only when another is in force);
// nothing for an empty text.
void put(ReportTarget& target, const QString& font, double x, double y, const QString& text);

// Runs a report procedure's body: an error that escapes it is shown in the common error
// box under the procedure's name ("[funRpt010200:3021]…"), and the result is then -1.
qint32 runTrapped(const QString& procName, const std::function<qint32()>& body);

// The class names by class number, as stored (a Null name as ""): read once for a report
// instead of once per line. Database errors are thrown.
QHash<qint32, QString> classNames();
// The class name of an event as a document prints it: "" for a Null class number or a
// class without a row; cut to `bytes` so that it keeps out of the next column.
QString className(const QHash<qint32, QString>& names, const QVariant& classNo, int bytes);

}  // namespace meetdoc
