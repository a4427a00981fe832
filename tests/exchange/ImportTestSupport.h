/*
 * Prepares a meet, fixed run options and short queries for checking what an import stored. A test
 * takes its options from keepNumbers() or renumberFrom(), runs an import on files in the temporary
 * folder, and then reads the tables back. The PrintTo overloads make failed comparisons readable.
 */
#pragma once
// What the import tests share: a meet with a reference date and a folder for the
// files, the headless sink, and the scripted message boxes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "exchange/imports/ImportRun.h"
#include "exchange/imports/ImportSink.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "support/MeetFixture.h"
#include "support/ScmsysFiles.h"
#include "support/ScriptedMsgBox.h"

// GoogleTest finds PrintTo through the namespace of the argument's type, so these stand where Qt
// declares QString, even when Qt is built inside a namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }
QT_END_NAMESPACE

inline void PrintTo(const ImportError& e, std::ostream* os) {
    *os << "{" << e.oldNumber << ", " << e.newNumber << ", " << e.content.toStdString() << "}";
}

class ImportTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so meet is ready to be written to.
    ImportTest() { meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01")); }

    QString file(const QString& name) const { return dir.filePath(name); }
    ImportRunOptions keepNumbers() const {
        ImportRunOptions o;
        // A fixed day keeps results from depending on when the tests run.
        o.today = QDate(2024, 6, 1);
        return o;
    }
    ImportRunOptions renumberFrom(qint64 first) const {
        ImportRunOptions o = keepNumbers();
        o.firstNumber = first;
        return o;
    }
    // The text follows FROM, so it may carry a WHERE clause after the table name.
    qint64 count(const QString& sql, const QVariantList& params = {}) {
        return meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + sql, params).toLongLong();
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return meet.scalar(sql, params); }
    // The numbers of the stored rows of a table, in order.
    QList<qint64> numbers(const QString& table, const QString& column) {
        QList<qint64> out;
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table),
                                             dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).Value().toLongLong();
        return out;
    }

    MeetFixture meet;
    QTemporaryDir dir;
    HeadlessImportSink sink;
    ScriptedMsgBox boxes;
};
