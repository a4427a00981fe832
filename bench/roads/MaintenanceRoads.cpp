// Data maintenance: the upgrade of a large meet of the Ver4.6 layout (the program's own
// export of a meet of 20,000 result rows with their laps and 5,000 swimmers) to the
// current layout, as the upgrade window runs it (the copy with its conversions, the
// check of the new file, the swap, the old file dropped), against raw SQLite copying
// the same columns by name from the older file into a copy of the template in one
// transaction.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "MaintenanceFiles.h"
#include "RawMeet.h"
#include "Road.h"
#include "common/MeetSchema.h"
#include "common/ProgramFolder.h"
#include "maintenance/DBCheckList.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/MeetUpgrade.h"
#include "maintenance/OldLayoutExport.h"
#include "platform/db/Database.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Workspace.h"
#include "support/MaintenanceMeet.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

namespace {

// 100 events of 25 heats of 8 lanes (20,000 result rows) and 5,000 swimmers; half of the
// events and swimmers at half the size.
MaintenanceMeetSize largeMeet(RoadSize size) { return {size.of(100), 25, 8, size.of(5000)}; }

class UpgradeLarge final : public RoadFixture {
public:
    explicit UpgradeLarge(RoadSize size) {
        copyMaintenanceFiles(m_home.path());
        const QString filled = m_home.file(QStringLiteral("Filled.mdb"));
        copyOver(m_home.file(kMeetTemplateName), filled);
        {
            Workspace ws;
            Database db = ws.OpenDatabase(filled);
            fillMaintenanceMeet(db, QStringLiteral("大規模大会"), largeMeet(size));
            db.Close();
        }
        const ExportOutcome exported = subOldFileConvert(filled, m_home.file(kOldMeetTemplateName), {});
        if (!exported.ok()) throw std::runtime_error("the export fails: " + exported.error.toStdString());
        m_older = m_home.file(QStringLiteral("Older.mdb"));
        copyOver(exported.path, m_older);
        QDir().mkpath(m_home.file(QStringLiteral("DB")));
        m_meet = m_home.file(QStringLiteral("DB/Riri01.mdb"));
        m_raw = m_home.file(QStringLiteral("DB/Raw.mdb"));
        // The columns each listed table has in both files, in the list's order.
        const DBCheckList list = readDBCheckList(m_home.file(QStringLiteral("DBCheck.ini")));
        Workspace ws;
        Database older = ws.OpenDatabase(m_older, false, true);
        for (const ListedTable& t : list.tables) {
            if (!older.TableExists(t.name)) continue;
            const QStringList present = older.FieldNames(t.name);
            QStringList names;
            QStringList values;
            for (const QString& c : t.columns) {
                if (!present.contains(c)) continue;
                names << QStringLiteral("\"%1\"").arg(c);
                // The older layout left the event keys to the engine: the event number takes their place.
                const bool key = c == QStringLiteral("UID") && present.contains(QStringLiteral("競技番号"));
                values << QStringLiteral("\"%1\"").arg(key ? QStringLiteral("競技番号") : c);
            }
            if (!t.keepTemplateRows) m_rawSql << QStringLiteral("DELETE FROM main.\"%1\"").arg(t.name);
            m_rawSql << QStringLiteral("INSERT OR REPLACE INTO main.\"%1\" (%2) SELECT %3 FROM old.\"%1\"")
                            .arg(t.name, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        }
        older.Close();
    }

    void prepare(bool measured) override {
        if (measured) copyOver(m_older, m_meet);
        else QFile::remove(m_raw);
    }

    void measured() override {
        MeetUpgrade job(m_meet, m_home.file(kMeetTemplateName));
        if (job.run({}).result != UpgradeOutcome::Upgraded) throw std::runtime_error("the upgrade fails");
        job.finish(true, nullptr);
    }

    void baseline() override {
        copyOver(m_home.file(kMeetTemplateName), m_raw);
        RawMeet raw(m_raw);
        registerSqlFunctions(raw.db());  // the Japanese order of the name columns' indexes
        raw.exec(QStringLiteral("ATTACH '%1' AS old").arg(m_older).toUtf8().constData());
        raw.exec("BEGIN");
        for (const QString& sql : m_rawSql) raw.exec(sql.toUtf8().constData());
        raw.exec("COMMIT");
    }

private:
    TempProgramFolder m_home;
    ScriptedMsgBox m_boxes;
    QString m_older;
    QString m_meet;
    QString m_raw;
    QStringList m_rawSql;
};

const RoadRegistration upgradeLarge({.name = QStringLiteral("upgrade from the Ver4.6 layout, large"),
                                     .baselineLabel = QStringLiteral("raw copy"),
                                     .kind = RoadKind::WholeMeet,
                                     .make = [](RoadSize size) { return std::make_unique<UpgradeLarge>(size); },
                                     .rounds = 9,
                                     .database = true});

}  // namespace
