#include "maintenance/MeetUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/DBCheckIniText.h"
#include "common/ProgramFolder.h"
#include "maintenance/DBCheck.h"
#include "maintenance/DBCheckList.h"
#include "maintenance/LayoutConversions.h"
#include "maintenance/LayoutPlans.h"
#include "maintenance/MeetFileWork.h"
#include "maintenance/PointSettingTables.h"
#include "meet/StoredMeetIdentity.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/Recordset.h"
#include "shell/MeetFiles.h"

bool gbUpdateRun = false;
QString gsUpdateNo;

namespace {

const QString kMeetSettings = QStringLiteral("大会設定");
const QString kProgramme = QStringLiteral("プログラム");
const QString kRecordMaster = QStringLiteral("記録マスター");

UpgradeOutcome failed(int number, const QString& error) {
    UpgradeOutcome out;
    out.result = UpgradeOutcome::Failed;
    out.errorNumber = number;
    out.error = error;
    return out;
}

UpgradeOutcome refused(ExclusiveRefusal refusal, int number, const QString& error) {
    UpgradeOutcome out = failed(number, error);
    out.result = UpgradeOutcome::Refused;
    out.refusal = refusal;
    return out;
}

// The programme-key counter: the greatest programme key.
void setProgrammeCounter(Database& target) {
    target.Execute(QStringLiteral("UPDATE main.mt1000 SET D0150 = (SELECT MAX(UID) FROM main.プログラム)"
                                  " WHERE rowid = (SELECT MIN(rowid) FROM main.mt1000)"));
}

// The meet's point settings of the older layout (SWPSYS) into 大会設定: each value, or 1
// for 0 and Null.
void moveMeetPointSettings(LayoutCopy& copy, Database& source, Database& target) {
    if (!copy.sourceColumns(QStringLiteral("SWPSYS"))) return;
    if (firstRowOf(source, QStringLiteral("SWPSYS")).isEmpty()) return;
    QStringList assignments;
    for (const QString& column : kMeetPointColumns) {
        const QString value = copy.sourceValue(QStringLiteral("SWPSYS"), column);
        if (value.isEmpty()) continue;
        assignments << QStringLiteral("%1 = (SELECT CASE WHEN COALESCE(%2, 0) = 0 THEN 1 ELSE %2 END FROM %3 AS s"
                                      " ORDER BY s.rowid LIMIT 1)")
                           .arg(quoteIdentifier(column), value, LayoutCopy::sourceTable(QStringLiteral("SWPSYS")));
    }
    if (assignments.isEmpty()) return;
    target.Execute(QStringLiteral("UPDATE main.大会設定 SET ") + assignments.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) FROM main.大会設定)"));
}

// The calculation key of the meet file: its 大会設定 row's, or where the older layout
// keeps it, SWPSYS's.
QString sourceFlagColumn(LayoutCopy& copy, Database& source) {
    const bool inSettings = !copy.sourceValue(kMeetSettings, QStringLiteral("FLDB")).isEmpty() &&
                            !copy.sourceValue(kMeetSettings, QStringLiteral("FLDD")).isEmpty();
    const QVariantMap settings = firstRowOf(source, inSettings ? kMeetSettings : QStringLiteral("SWPSYS"));
    return calculatedFlagColumn(settings.value(QStringLiteral("FLDB")), settings.value(QStringLiteral("FLDD")));
}

// The events' point settings of the older layout (SWPSET) into the programme: the point
// table, and the calculated flag of the meet's own calculation key, into the first
// programme row of each event number.
void moveEventPointSettings(LayoutCopy& copy, Database& source, Database& target) {
    if (!copy.sourceColumns(QStringLiteral("SWPSET"))) return;
    const QString flag = sourceFlagColumn(copy, source);
    const QString event = copy.sourceValue(QStringLiteral("SWPSET"), QStringLiteral("FLDA"));
    const QString table = copy.sourceValue(QStringLiteral("SWPSET"), QStringLiteral("FLDB"));
    const QString flagValue = flag.isEmpty() ? QString() : copy.sourceValue(QStringLiteral("SWPSET"), flag);
    if (event.isEmpty() || table.isEmpty()) return;
    const QString sql = QStringLiteral("UPDATE main.プログラム SET Point = ?1%1 WHERE rowid ="
                                       " (SELECT rowid FROM main.プログラム WHERE 競技番号 = ?3 ORDER BY rowid LIMIT 1)")
                            .arg(flagValue.isEmpty() ? QString() : QStringLiteral(", 計算 = ?2"));
    Recordset rows = source.OpenRecordset(
        QStringLiteral("SELECT %1, %2, %3 FROM SWPSET AS s ORDER BY s.rowid")
            .arg(event, table, flagValue.isEmpty() ? QStringLiteral("NULL") : flagValue),
        dbOpenSnapshot);
    for (; !rows.Eof(); rows.MoveNext()) {
        const QVariant number = rows.Fields(0).Value();
        if (number.isNull()) continue;
        target.Execute(sql, {rows.Fields(1).Value(), rows.Fields(2).Value(), number});
    }
}

// The record master's event keys brought into line with the programme: the rows of an
// event number whose first programme row has a key other than that number take its key.
void relinkRecordMaster(Database& target) {
    target.Execute(QStringLiteral(
        "UPDATE main.記録マスター SET UID = p.UID"
        " FROM (SELECT 競技番号, UID FROM main.プログラム WHERE rowid IN"
        " (SELECT MIN(rowid) FROM main.プログラム GROUP BY 競技番号)) AS p"
        " WHERE p.競技番号 = 記録マスター.競技番号 AND p.UID <> p.競技番号"));
}

}  // namespace

QString upgradeRefusalText(ExclusiveRefusal refusal) {
    if (refusal == ExclusiveRefusal::Maintenance) return maintenanceRefusalText();
    return QStringLiteral("他の端末がこの大会データを使用中のため、アップデートできません。\r\n"
                          "他の端末で大会を閉じてからやり直してください。");
}

MeetUpgrade::MeetUpgrade(const QString& meetPath, const QString& templatePath)
    : m_meet(QFileInfo(meetPath).absoluteFilePath()), m_template(templatePath) {
    const QDir folder = QFileInfo(m_meet).absoluteDir();
    m_work = folder.filePath(kUpgradeWorkName);
    m_kept = folder.filePath(kUpgradeKeptName);
}

MeetUpgrade::~MeetUpgrade() = default;

UpgradeOutcome MeetUpgrade::run(const LayoutCopy::Report& report) {
    m_keeping = false;
    m_claim = std::make_unique<WorkFileClaim>(m_work);
    if (!m_claim->taken()) return refused(ExclusiveRefusal::Maintenance, 0, maintenanceRefusalText());
    std::unique_ptr<ExclusiveMeetFile> meet;
    try {
        meet = std::make_unique<ExclusiveMeetFile>(m_meet, true);
    } catch (const DbError& e) {
        const ExclusiveRefusal refusal = exclusiveRefusalOf(e.number());
        if (refusal == ExclusiveRefusal::None) return failed(e.number(), e.description());
        return refused(refusal, e.number(), e.description());
    }
    // The kind of older layout is the file's own, looked at now that no one else has it.
    const int kind = checkDatabase(meet->db());
    if (kind == kDBCheckCurrent) {
        UpgradeOutcome out;
        out.result = UpgradeOutcome::Current;
        return out;
    }
    if (kind != kDBCheckOutdated && kind != kDBCheckOutdatedLater) return failed(0, funDBCheckMessage(kind));
    UpgradeOutcome out = build(*meet, kind, report);
    out.kind = kind;
    return out;
}

UpgradeOutcome MeetUpgrade::build(ExclusiveMeetFile& meet, int kind, const LayoutCopy::Report& report) {
    const DBCheckList list = readDBCheckList(gsDBCheckIni);
    if (!list.usable()) return failed(0, list.problem);
    QString error;
    // Earlier work files go first (an earlier OldRiri.mdb is never the only copy: its
    // meet file was replaced only after the new file had been checked).
    if (!removeDatabaseFile(m_work, &error) || !removeDatabaseFile(m_kept, &error)) return failed(dberr::DiskError, error);
    if (!QFileInfo(m_template).isFile()) return failed(dberr::FileNotFound, DbError::make(dberr::FileNotFound, m_template).description());
    if (!copyTemplateTo(m_template, m_work, &error)) return failed(dberr::DiskError, error);
    // The new file may be written by whoever may write the meet file.
    QFile::setPermissions(m_work, QFile::permissions(m_meet));

    bool cancelled = false;
    try {
        Workspace ws;
        Database target = ws.OpenDatabase(m_work, true, false);
        prepareWorkFile(target);
        registerLayoutConversions(target);
        target.Attach(m_meet, QStringLiteral("old"));
        LayoutCopy copy(meet.db(), target, report);
        const QString lacking = lackingInTarget(copy, list.tables, false);
        if (!lacking.isEmpty()) {
            target.Close();
            return failed(dberr::ItemNotFound, QFileInfo(m_template).fileName() + QStringLiteral("に") + lacking +
                                                  QStringLiteral("がありません。"));
        }
        const int pool = poolLengthOf(firstRowOf(meet.db(), kMeetSettings).value(QStringLiteral("タッチ板")));
        target.Execute(QStringLiteral("BEGIN"));
        for (const ListedTable& table : list.tables) {
            giDBCheckFields = int(table.columns.size());
            if (!table.keepTemplateRows) copy.empty(table.name);
            const CopyPlan plan = upgradePlan(copy, table, kind, pool);
            if (!copy.copy(plan, table.name + QStringLiteral("をチェック中‥‥‥"))) {
                cancelled = true;
                break;
            }
        }
        if (!cancelled) {
            setProgrammeCounter(target);
            moveMeetPointSettings(copy, meet.db(), target);
            moveEventPointSettings(copy, meet.db(), target);
            relinkRecordMaster(target);
            carryMeetIdentity(meet.db(), target);  // the same meet in the current layout
        }
        target.Execute(QStringLiteral("COMMIT"));
        target.Detach(QStringLiteral("old"));
        target.Close();
    } catch (const DbError& e) {
        return failed(e.number(), e.description());
    }
    if (cancelled) {
        removeDatabaseFile(m_work);
        UpgradeOutcome out;
        out.result = UpgradeOutcome::Cancelled;
        return out;
    }
    if (!syncFile(m_work)) return failed(dberr::DiskError, m_work);
    const QString fault = databaseFileFault(m_work, kDBCheckCurrent);
    if (!fault.isEmpty()) return failed(0, fault);
    // The old file stays as OldRiri.mdb until the new one has been opened and checked.
    if (!keepCopy(m_meet, m_kept, &error)) return failed(dberr::DiskError, error);
    if (QFileInfo::exists(m_meet + QStringLiteral("-journal")))
        return failed(0, m_meet + QStringLiteral(": 書き込み途中の記録が残っています。"));
    if (!replaceFile(m_work, m_meet, &error)) return failed(dberr::DiskError, error);
    m_keeping = true;
    meet.release();
    UpgradeOutcome out;
    out.result = UpgradeOutcome::Upgraded;
    return out;
}

bool MeetUpgrade::finish(bool checkPassed, QString* error) {
    if (!m_keeping) return true;
    m_keeping = false;
    if (checkPassed) {
        removeDatabaseFile(m_kept);
        m_claim.reset();
        return true;
    }
    // The old file goes back only while no terminal has the new one open.
    try {
        ExclusiveMeetFile meet(m_meet, true);
        const bool back = replaceFile(m_kept, m_meet, error);
        m_claim.reset();
        return back;
    } catch (const DbError& e) {
        if (error) *error = e.description();
        m_claim.reset();
        return false;
    }
}
