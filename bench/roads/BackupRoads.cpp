// Data maintenance: the backup of a large meet (20,000 result rows with their laps and
// 5,000 swimmers) into a backup set on a hard disk folder, as the backup window runs it
// (the meet taken alone, compacted into a checked copy that takes its place, packed into
// the archive, the volume and the information file written), against raw SQLite's
// VACUUM INTO of the same meet plus writing the same bytes once more into one file.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <unistd.h>
#include <memory>
#include <stdexcept>

#include "MaintenanceFiles.h"
#include "RawMeet.h"
#include "Road.h"
#include "maintenance/DataBackup.h"
#include "maintenance/MeetTemplates.h"
#include "platform/db/Database.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Workspace.h"
#include "support/MaintenanceMeet.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

namespace {

constexpr MaintenanceMeetSize kLargeMeet{100, 25, 8, 5000};

class BackupLarge final : public RoadFixture {
public:
    BackupLarge() {
        copyMaintenanceFiles(m_home.path());
        QDir().mkpath(m_home.file(QStringLiteral("DB")));
        QDir().mkpath(m_home.file(QStringLiteral("Set")));
        m_meet = m_home.file(QStringLiteral("DB/Riri01.mdb"));
        copyOver(m_home.file(kMeetTemplateName), m_meet);
        Workspace ws;
        Database db = ws.OpenDatabase(m_meet);
        fillMaintenanceMeet(db, QStringLiteral("大規模大会"), kLargeMeet);
        db.Close();
        m_request.databaseFolder = m_home.file(QStringLiteral("DB"));
        m_request.meetNumber = 1;
        m_request.meetName = QStringLiteral("大規模大会");
        m_request.targetFolder = m_home.file(QStringLiteral("Set"));
        m_request.when = QDateTime::currentDateTime();
        m_request.method = backupMethodFor(false);  // as the window packs for a hard disk
    }

    void prepare(bool measured) override {
        if (!measured) {
            QFile::remove(m_home.file(QStringLiteral("DB/Vacuumed.mdb")));
            QFile::remove(m_home.file(QStringLiteral("Set/Copy.bin")));
        }
    }

    void measured() override {
        if (funBackUp(m_request, [](const QString&) {}) != kBackupComplete) throw std::runtime_error("the backup fails");
    }

    void baseline() override {
        const QString vacuumed = m_home.file(QStringLiteral("DB/Vacuumed.mdb"));
        {
            RawMeet raw(m_meet);
            registerSqlFunctions(raw.db());  // the Japanese order of the name columns' indexes
            raw.exec(QStringLiteral("VACUUM INTO '%1'").arg(vacuumed).toUtf8().constData());
        }
        QFile in(vacuumed);
        QFile out(m_home.file(QStringLiteral("Set/Copy.bin")));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) throw std::runtime_error("baseline files");
        while (!in.atEnd()) out.write(in.read(1 << 20));
        out.flush();
        ::fsync(out.handle());
    }

private:
    TempProgramFolder m_home;
    ScriptedMsgBox m_boxes;
    QString m_meet;
    BackupRequest m_request;
};

const RoadRegistration backupLarge({.name = QStringLiteral("backup of a large meet"),
                                    .baselineLabel = QStringLiteral("VACUUM INTO + copy"),
                                    .target = 2.0,
                                    .make = [] { return std::make_unique<BackupLarge>(); },
                                    .rounds = 9,
                                    .database = true});

}  // namespace
