/*
 * Builds the older-layout copy of a meet in a work file and gives it the result's name only after
 * it has passed its check. subOldFileConvert runs the job; the two writers of point settings
 * follow the copying of the listed tables, inside the same transaction. The SQL that fills tables
 * runs on the target connection, where the meet is attached as well, while single settings rows
 * are read through the source connection. Database errors arrive as DbError and a stop by the
 * caller as a false return from the copy; both end with the work file removed.
 */
#include "maintenance/OldLayoutExport.h"

#include <QDir>
#include <QFileInfo>

#include "common/DBCheckIniText.h"
#include "common/ProgramFolder.h"
#include "maintenance/DBCheck.h"
#include "maintenance/DBCheckList.h"
#include "maintenance/LayoutConversions.h"
#include "maintenance/LayoutPlans.h"
#include "maintenance/MeetFileWork.h"
#include "maintenance/PointSettingTables.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "shell/MeetFiles.h"

namespace {

const QString kMeetSettings = QStringLiteral("大会設定");
const QString kProgramme = QStringLiteral("プログラム");

// The result stays at its default, Failed; number 0 means that the failure has no database error
// number.
ExportOutcome failed(int number, const QString& error) {
    ExportOutcome out;
    out.errorNumber = number;
    out.error = error;
    return out;
}

// SWPSYS: one row with the meet's point settings.
void writeMeetPointSettings(LayoutCopy& copy, Database& target) {
    // A meet without 大会設定, or a template without SWPSYS, is passed over without an error.
    if (!copy.sourceColumns(kMeetSettings) || copy.targetColumns(QStringLiteral("SWPSYS")).isEmpty()) return;
    QStringList names;
    QStringList values;
    for (const QString& column : kMeetPointColumns) {
        const QString value = copy.sourceValue(kMeetSettings, column);
        names << quoteIdentifier(column);
        // The values are SQL expressions over the source row s, not data. A column the meet lacks
        // becomes the word NULL, which keeps names and values in step.
        values << (value.isEmpty() ? QStringLiteral("NULL") : value);
    }
    const QString select = QStringLiteral("SELECT %1 FROM %2 AS s ORDER BY s.rowid LIMIT 1")
                               .arg(values.join(QStringLiteral(", ")), LayoutCopy::sourceTable(kMeetSettings));
    // MIN gives one row even for an empty table, so Fields(0) can be read without a test; a null
    // there means that SWPSYS has no row yet.
    Recordset rows = target.OpenRecordset(QStringLiteral("SELECT MIN(rowid) FROM main.SWPSYS"), dbOpenSnapshot);
    const QVariant first = rows.Fields(0).Value();
    rows.Close();
    // A row that is already there is overwritten, so that SWPSYS does not gain a second one. When
    // 大会設定 is empty, the INSERT adds nothing and the UPDATE sets the five columns to NULL.
    if (first.isNull())
        target.Execute(QStringLiteral("INSERT INTO main.SWPSYS (%1) ").arg(names.join(QStringLiteral(", "))) + select);
    else
        target.Execute(QStringLiteral("UPDATE main.SWPSYS SET (%1) = (%2) WHERE rowid = ?1")
                           .arg(names.join(QStringLiteral(", ")), select),
                       {first});
}

// SWPSET: one row per event number with its point table and its calculated flag under
// the meet's calculation key. False when the programme cannot give them.
bool writeEventPointSettings(LayoutCopy& copy, Database& source, Database& target, QString* error) {
    if (copy.targetColumns(QStringLiteral("SWPSET")).isEmpty()) return true;
    const QString event = copy.sourceValue(kProgramme, QStringLiteral("競技番号"));
    const QString table = copy.sourceValue(kProgramme, QStringLiteral("Point"));
    const QString flagValue = copy.sourceValue(kProgramme, QStringLiteral("計算"));
    // All three expressions are required before anything is written, even the flag, which a meet
    // without a valid calculation key would not use.
    if (event.isEmpty() || table.isEmpty() || flagValue.isEmpty()) {
        *error = QStringLiteral("プログラムに競技番号、Point、計算がないため、SWPSETを作成できません。");
        return false;
    }
    const QVariantMap settings = firstRowOf(source, kMeetSettings);
    // A missing setting comes as an invalid QVariant and gives an empty column name; then only the
    // event number and the point table are written.
    const QString flag = calculatedFlagColumn(settings.value(QStringLiteral("FLDB")), settings.value(QStringLiteral("FLDD")));
    // Rows in stored order: a later row of the same event number edits the one before.
    const QString flagName = flag.isEmpty() ? QString() : QStringLiteral(", ") + quoteIdentifier(flag);
    // The conflict clause relies on FLDA being unique in SWPSET. With FLDB 1 and FLDD 2 in the
    // settings the flag column is FLDD: two programme rows of event 7 leave one row, with FLDB and
    // FLDD from the later one.
    target.Execute(QStringLiteral("INSERT INTO main.SWPSET (FLDA, FLDB%1) SELECT %2, %3%4 FROM %5 AS s"
                                  " WHERE %2 IS NOT NULL ORDER BY s.rowid"
                                  " ON CONFLICT (FLDA) DO UPDATE SET FLDB = excluded.FLDB%6")
                       .arg(flagName, event, table, flag.isEmpty() ? QString() : QStringLiteral(", ") + flagValue,
                            LayoutCopy::sourceTable(kProgramme),
                            flag.isEmpty() ? QString()
                                           : QStringLiteral(", %1 = excluded.%1").arg(quoteIdentifier(flag))));
    return true;
}

}  // namespace

ExportOutcome subOldFileConvert(const QString& meetPath, const QString& templatePath, const LayoutCopy::Report& report,
                                const QString& workFolder) {
    const QString meet = QFileInfo(meetPath).absoluteFilePath();
    const QDir folder = workFolder.isEmpty() ? QFileInfo(meet).absoluteDir() : QDir(workFolder);
    const QString work = folder.filePath(kExportWorkName);
    const QString result = folder.filePath(kExportResultName);
    gsDBCheckIni = QDir(gsAppPath).filePath(schema::kDBCheckIniName);
    const DBCheckList list = readDBCheckList(gsDBCheckIni);
    if (!list.usable()) return failed(0, list.problem);
    if (list.oldTableCount <= 0) return failed(0, QStringLiteral("DBCheck.iniにOldTableCountがありません。"));
    giDBCheckTables = list.oldTableCount;
    const QList<ListedTable> tables = list.tables.mid(0, list.oldTableCount);

    // The claim comes before the work file is deleted below, as that file may belong to another
    // terminal's running export. It stays in scope until the function returns.
    WorkFileClaim claim(work);
    if (!claim.taken()) {
        ExportOutcome out = failed(0, QStringLiteral("他の端末が大会データの変換中です。しばらくしてからやり直してください。"));
        out.result = ExportOutcome::Refused;
        return out;
    }
    QString error;
    if (!QFileInfo(templatePath).isFile())
        return failed(dberr::FileNotFound, DbError::make(dberr::FileNotFound, templatePath).description());
    if (!removeDatabaseFile(work, &error)) return failed(dberr::DiskError, error);
    if (!copyTemplateTo(templatePath, work, &error)) return failed(dberr::DiskError, error);

    bool cancelled = false;
    try {
        Workspace ws;
        Database source = ws.OpenDatabase(meet, false, true);
        Database target = ws.OpenDatabase(work, true, false);
        prepareWorkFile(target);
        registerLayoutConversions(target);
        // With the meet attached, one statement can select from it and insert into the work file.
        target.Attach(meet, QStringLiteral("old"));
        LayoutCopy copy(source, target, report);
        // Checked before the first row is copied, so a template that does not fit the list is
        // reported by the name of what it lacks, not by an SQL error halfway.
        const QString lacking = lackingInTarget(copy, tables, true);
        if (!lacking.isEmpty()) {
            target.Close();
            removeDatabaseFile(work);
            return failed(dberr::ItemNotFound, QFileInfo(templatePath).fileName() + QStringLiteral("に") + lacking +
                                                  QStringLiteral("がありません。"));
        }
        // One read of the meet from the first table to the last.
        target.Execute(QStringLiteral("BEGIN"));
        const int pool = poolLengthOf(firstRowOf(source, kMeetSettings).value(QStringLiteral("タッチ板")));
        for (const ListedTable& table : tables) {
            giDBCheckFields = table.oldCount;
            // The table is emptied first, so that rows which came with the template do not mix
            // with the meet's.
            copy.empty(table.name);
            // False means only that the caller asked to stop; errors leave the loop as DbError.
            if (!copy.copy(exportPlan(copy, table, pool), table.name + QStringLiteral("を変換中‥‥‥"))) {
                cancelled = true;
                break;
            }
        }
        if (!cancelled) {
            writeMeetPointSettings(copy, target);
            if (!writeEventPointSettings(copy, source, target, &error)) {
                // The target is still open in this scope, so it is closed before its file is
                // deleted.
                target.Close();
                removeDatabaseFile(work);
                return failed(0, error);
            }
        }
        // A cancelled run comes through here too, because SQLite cannot detach a database inside a
        // transaction. Its half-filled file is deleted after the try block.
        target.Execute(QStringLiteral("COMMIT"));
        target.Detach(QStringLiteral("old"));
        target.Close();
        source.Close();
    } catch (const DbError& e) {
        // Both databases, being locals of the try block, are already destroyed when this runs.
        removeDatabaseFile(work);
        return failed(e.number(), e.description());
    }
    if (cancelled) {
        removeDatabaseFile(work);
        ExportOutcome out;
        out.result = ExportOutcome::Cancelled;
        return out;
    }
    // A failed sync is reported with the path of the work file as its text, so one test for an
    // empty string covers both steps.
    const QString fault = syncFile(work) ? databaseFileFault(work, kDBCheckOutdated) : work;
    if (!fault.isEmpty()) {
        removeDatabaseFile(work);
        return failed(0, fault);
    }
    // An earlier export keeps its place up to this call, so each failure above leaves it as it
    // was.
    if (!replaceFile(work, result, &error)) {
        removeDatabaseFile(work);
        return failed(dberr::DiskError, error);
    }
    ExportOutcome out;
    out.result = ExportOutcome::Exported;
    out.path = result;
    return out;
}
