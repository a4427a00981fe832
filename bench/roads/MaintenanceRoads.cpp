// Data maintenance: the upgrade of a large meet of the Ver4.6 layout (the program's own
// export of a meet of 20,000 result rows with their laps and 5,000 swimmers) to the
// current layout, as the upgrade window runs it (the copy with its conversions, the
// check of the new file, the swap, the old file dropped), against raw SQLite copying
// the same columns from the older file into a copy of the template in one transaction,
// with the same conversions done by plain SQLite functions that call the program's own
// rules: the results' times through funTimeConv mode 4, their laps through funLapPack,
// the swimmers' affiliation code cut to its bytes by funFieldValue, the programme's
// course and session codes kept or made 0, the keys numbered in stored order.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "MaintenanceFiles.h"
#include "RawMeet.h"
#include "Road.h"
#include "common/FieldValue.h"
#include "common/LapText.h"
#include "common/MeetSchema.h"
#include "common/ProgramFolder.h"
#include "common/TimeText.h"
#include "maintenance/DBCheckList.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/MeetUpgrade.h"
#include "maintenance/OldLayoutExport.h"
#include "meet/GameSetting.h"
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

// The text of a value as the engine gives it.
QString rawText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void rawResult(sqlite3_context* ctx, const QByteArray& utf8) {
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// raw_time4(t): the older layout's time in the current form (Null stays Null).
void rawTime4(sqlite3_context* ctx, int, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        rawResult(ctx, funTimeConv(4, rawText(v[0])).toUtf8());
}

// raw_bytes(x, width): the text cut or padded to its bytes.
void rawBytes(sqlite3_context* ctx, int, sqlite3_value** v) {
    const QVariant value = sqlite3_value_type(v[0]) == SQLITE_NULL ? QVariant() : QVariant(rawText(v[0]));
    rawResult(ctx, funFieldValue(value, 2, sqlite3_value_int(v[1])).toString().toUtf8());
}

// The laps of the result row converted last, for its three columns.
struct RawLaps {
    int pool = 0;
    sqlite3_int64 row = -1;
    QByteArray columns[3];
};

// raw_lap(row, l1, l2, l3, k): column k of the row's laps spread from the older packed
// layout; the row is converted when its first column asks.
void rawLap(sqlite3_context* ctx, int, sqlite3_value** v) {
    auto* kept = static_cast<RawLaps*>(sqlite3_user_data(ctx));
    const sqlite3_int64 row = sqlite3_value_int64(v[0]);
    if (row != kept->row) {
        kept->row = row;
        // Each column in its 180 characters; no text at all when the three are empty.
        QString joined;
        if (sqlite3_value_bytes(v[1]) + sqlite3_value_bytes(v[2]) + sqlite3_value_bytes(v[3]) > 0) {
            joined = QString(3 * 180, Qt::Uninitialized);
            for (int k = 0; k < 3; ++k) {
                const QString column = rawText(v[k + 1]);
                const qsizetype n = std::min<qsizetype>(column.size(), 180);
                QChar* end = std::copy_n(column.constData(), n, joined.data() + k * 180);
                std::fill(end, joined.data() + (k + 1) * 180, QChar(u' '));
            }
        }
        const QString laps = funLapPack(1, joined, kept->pool);
        for (int k = 0; k < 3; ++k) kept->columns[k] = QStringView(laps).mid(k * 180, 180).toUtf8();
    }
    rawResult(ctx, kept->columns[sqlite3_value_int(v[4]) - 1]);
}

// The value the upgrade stores in a column of the current layout, as SQL on the older
// row s; "" when the older row has nothing for it (the template's default stays).
QString rawValue(const QString& table, const QString& column, const QStringList& present) {
    const auto source = [&](const QString& c) {
        return present.contains(c) ? QStringLiteral("s.\"%1\"").arg(c) : QString();
    };
    const bool records = table == QStringLiteral("記録マスター");
    const bool programme = table == QStringLiteral("プログラム");
    const QStringList laps = {QStringLiteral("ラップ１"), QStringLiteral("ラップ２"), QStringLiteral("ラップ３")};
    const QStringList times = {QStringLiteral("ゴール"), QStringLiteral("中間記録"), QStringLiteral("エントリータイム"),
                               QStringLiteral("予選タイム")};
    if ((records || programme) && column == QStringLiteral("UID")) return source(QStringLiteral("競技番号"));
    if (records && laps.contains(column)) {
        QStringList parts;
        for (const QString& l : laps) parts << (present.contains(l) ? source(l) : QStringLiteral("NULL"));
        return QStringLiteral("raw_lap(s.rowid, %1, %2)")
            .arg(parts.join(QStringLiteral(", ")))
            .arg(laps.indexOf(column) + 1);
    }
    if (records && times.contains(column))
        return present.contains(column) ? QStringLiteral("raw_time4(%1)").arg(source(column)) : QString();
    if (table == QStringLiteral("選手マスター") && column == QStringLiteral("登録団体")) {
        const QString code = source(QStringLiteral("日水連コード"));
        return code.isEmpty() ? QString() : QStringLiteral("raw_bytes(%1, 5)").arg(code);
    }
    if (programme && (column == QStringLiteral("競技面") || column == QStringLiteral("午前午後"))) {
        const QString value = source(column);
        return value.isEmpty() ? QStringLiteral("0")
                               : QStringLiteral("CASE WHEN %1 IN (0, 1, 2) THEN %1 ELSE 0 END").arg(value);
    }
    if (column == QStringLiteral("UID") || column == QStringLiteral("lUID"))
        return QStringLiteral("ROW_NUMBER() OVER (ORDER BY s.rowid)");
    return source(column);
}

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
        // Each listed table's columns with what the older file gives them, in the list's order.
        const DBCheckList list = readDBCheckList(m_home.file(QStringLiteral("DBCheck.ini")));
        Workspace ws;
        Database older = ws.OpenDatabase(m_older, false, true);
        for (const ListedTable& t : list.tables) {
            if (!older.TableExists(t.name)) continue;
            const QStringList present = older.FieldNames(t.name);
            QStringList names;
            QStringList values;
            for (const QString& c : t.columns) {
                const QString value = rawValue(t.name, c, present);
                if (value.isEmpty()) continue;
                names << QStringLiteral("\"%1\"").arg(c);
                values << value;
            }
            const QString into = names.join(QStringLiteral(", "));
            const QString from = values.join(QStringLiteral(", "));
            if (t.name == QStringLiteral("大会設定")) {  // the template's one row takes the older file's first
                m_rawSql << QStringLiteral("UPDATE main.\"%1\" SET (%2) = (SELECT %3 FROM old.\"%1\" AS s"
                                           " ORDER BY s.rowid LIMIT 1) WHERE rowid = (SELECT MIN(rowid) FROM main.\"%1\")")
                                .arg(t.name, into, from);
                continue;
            }
            if (!t.keepTemplateRows) m_rawSql << QStringLiteral("DELETE FROM main.\"%1\"").arg(t.name);
            m_rawSql << QStringLiteral("INSERT OR REPLACE INTO main.\"%1\" (%2) SELECT %3 FROM old.\"%1\" AS s"
                                       " ORDER BY s.rowid")
                            .arg(t.name, into, from);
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
        RawLaps laps;
        const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function(raw.db(), "raw_time4", 1, pure, nullptr, rawTime4, nullptr, nullptr);
        sqlite3_create_function(raw.db(), "raw_bytes", 2, pure, nullptr, rawBytes, nullptr, nullptr);
        sqlite3_create_function(raw.db(), "raw_lap", 5, SQLITE_UTF8, &laps, rawLap, nullptr, nullptr);
        raw.exec(QStringLiteral("ATTACH '%1' AS old").arg(m_older).toUtf8().constData());
        // The pool length that separates two laps, from the meet's touch pads.
        sqlite3_stmt* pad = nullptr;
        sqlite3_prepare_v2(raw.db(), "SELECT \"タッチ板\" FROM old.\"大会設定\" ORDER BY rowid LIMIT 1", -1, &pad, nullptr);
        laps.pool = funLapLength(qint16(sqlite3_step(pad) == SQLITE_ROW ? sqlite3_column_int(pad, 0) : 0));
        sqlite3_finalize(pad);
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
                                     .baselineLabel = QStringLiteral("raw copy with the same conversions"),
                                     .kind = RoadKind::WholeMeet,
                                     .make = [](RoadSize size) { return std::make_unique<UpgradeLarge>(size); },
                                     .rounds = 9,
                                     .database = true});

}  // namespace
