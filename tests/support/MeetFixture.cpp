/*
 * Adds rows to the open meet through one checked path. The add calls lay `extra` over their
 * defaults and hand the result to insert, which looks up table and columns in the schema, converts
 * the values and runs the statement; an unknown name throws std::runtime_error. Some calls read
 * earlier rows back, so order counts: the event goes in before its lanes, and the swimmer before
 * an entry that takes over the swimmer's sex. Besides the database, the only state kept between
 * calls is the last event's UID.
 */
#include "support/MeetFixture.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

#include "common/MeetAccess.h"
#include "common/MeetSchema.h"
#include "common/SchemaSql.h"
#include "maintenance/MeetTemplates.h"
#include "platform/db/MeetConnection.h"
#include "shell/AccessTable.h"

namespace {

// Never returns, which lets tableOf and columnOf dereference their pointer right after the check.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// The schema's table of that name; a name no schema table has is a mistake of the test.
const schema::Table& tableOf(const QString& name) {
    const schema::Table* t = schema::findTable(name);
    if (!t) fail(QStringLiteral("MeetFixture: no table %1 in the schema").arg(name));
    return *t;
}

// Callers put the returned column's own name into their SQL, so the statement carries the schema's
// spelling and not the test's.
const schema::Column& columnOf(const schema::Table& table, const QString& name) {
    const schema::Column* c = table.column(name);
    if (!c) fail(QStringLiteral("MeetFixture: no column %1 in %2").arg(name, table.name));
    return *c;
}

// A value as the column's type stores it; Null stays Null.
QVariant asColumnType(const schema::Column& column, const QVariant& value) {
    if (value.isNull()) return {};
    switch (column.type) {
    case schema::ColumnType::Integer:
    case schema::ColumnType::Long: return value.toLongLong();
    case schema::ColumnType::Single:
    case schema::ColumnType::Double: return value.toDouble();
    case schema::ColumnType::YesNo: return value.toBool();
    case schema::ColumnType::Text:
    case schema::ColumnType::Memo: return value.toString();
    }
    return value;
}

// The defaults with the caller's extra columns over them (names compared as the
// database compares them, ignoring case and width).
QVariantMap withExtra(QVariantMap values, const QVariantMap& extra) {
    for (auto e = extra.begin(); e != extra.end(); ++e) {
        // The old key is erased even when spelled differently; otherwise the map would hold both
        // spellings and the INSERT would name one column twice. erase returns the next valid
        // position, so only the other branch advances.
        for (auto v = values.begin(); v != values.end();) {
            if (schema::foldName(v.key()) == schema::foldName(e.key()))
                v = values.erase(v);
            else
                ++v;
        }
        // A Null here also displaces the default, and insert then skips the column, leaving it to
        // the database's default.
        values.insert(e.key(), e.value());
    }
    return values;
}

// 第１泳者..第４泳者 from a list of legs.
void putLegs(QVariantMap& values, const QList<int>& legs) {
    static const QString digits = QStringLiteral("１２３４");
    // Legs {5, 9} set 第１泳者 to 5 and 第２泳者 to 9 and leave the other two unset; legs after the fourth
    // are ignored.
    for (int i = 0; i < legs.size() && i < 4; ++i)
        values.insert(QStringLiteral("第") + digits[i] + QStringLiteral("泳者"), legs[i]);
}

}  // namespace

MeetFixture::MeetFixture() {
    const QDir built(builtProgramFolder());
    // Only templates present in the build's folder are copied; an absent one is passed over
    // without an error.
    for (const QString& name : {kMeetTemplateName, kOldMeetTemplateName, QStringLiteral("DBCheck.ini")})
        if (built.exists(name)) QFile::copy(built.filePath(name), m_folder.file(name));
    subAccessTableCreate();
}

MeetFixture& MeetFixture::setting(const QString& column, const QVariant& value) {
    const schema::Column& c = columnOf(tableOf(QStringLiteral("大会設定")), column);
    // The column name cannot be bound, so it goes into the text, after the schema lookup has
    // confirmed it.
    exec(QStringLiteral("UPDATE 大会設定 SET [%1] = ?").arg(c.name), {asColumnType(c, value)});
    return *this;
}

MeetFixture& MeetFixture::touchPadPool(int lanes) {
    setting(QStringLiteral("タッチ板"), 1).setting(QStringLiteral("使用水路タイム決勝"), lanes);
    // The ten rows below replace whatever the table held. With lanes = 8, boxes 1 to 8 carry their
    // own number and 9 and 10 carry 0.
    exec(QStringLiteral("DELETE FROM レーンボックス"), {});
    for (int lane = 1; lane <= 10; ++lane)
        insert(QStringLiteral("レーンボックス"),
               {{QStringLiteral("番号"), lane}, {QStringLiteral("レーンボックス"), lane <= lanes ? lane : 0}});
    return *this;
}

MeetFixture& MeetFixture::insert(const QString& tableName, const QVariantMap& values) {
    const schema::Table& table = tableOf(tableName);
    QStringList columns;
    QVariantList params;
    for (auto v = values.begin(); v != values.end(); ++v) {
        // Looked up before the Null test, so a misspelt column fails even when its value is Null.
        const schema::Column& c = columnOf(table, v.key());
        if (v.value().isNull()) continue;  // left to the column's default
        columns << c.name;
        params << asColumnType(c, v.value());
    }
    exec(schema::insertStatement(table.name, columns), params);
    return *this;
}

MeetFixture& MeetFixture::addClass(const ClassRow& row) {
    return insert(QStringLiteral("クラス"),
                  withExtra({{"番号", row.number}, {"クラス名称", row.name}}, row.extra));
}

MeetFixture& MeetFixture::addEvent(const EventRow& row) {
    int uid = row.uid;
    if (uid == 0) {
        const qint64 stored = scalar(QStringLiteral("SELECT MAX(UID) FROM プログラム")).toLongLong();
        const qint64 counter = scalar(QStringLiteral("SELECT MAX(D0150) FROM mt1000")).toLongLong();
        // Above both the stored keys and the counter: a highest UID of 3 and a counter of 7 give
        // 8. Null from an empty table counts as 0, so the first key is 1.
        uid = int(std::max(stored, counter)) + 1;
    }
    const int number = row.eventNumber != 0 ? row.eventNumber : uid;
    insert(QStringLiteral("プログラム"),
           withExtra({{"UID", uid}, {"競技番号", number}, {"印刷用番号", number}, {"組", row.heats},
                      {"種目", row.stroke}, {"距離", row.distance}, {"性別", row.sex}, {"クラス番号", row.classNo},
                      {"予決", row.round}},
                     row.extra));
    // The counter is only ever raised: uid 5 leaves a counter of 7 alone, while uid 9 moves it to
    // 9.
    exec(QStringLiteral("UPDATE mt1000 SET D0150 = ? WHERE D0150 IS NULL OR D0150 < ?"), {uid, uid});
    // This and the counter follow row.uid, not a UID placed in `extra`, so a chosen key belongs in
    // row.uid.
    m_lastUid = uid;
    return *this;
}

MeetFixture& MeetFixture::addSwimmer(const SwimmerRow& row) {
    // Only the first swimmer creates affiliation 1. A later one with another affiliation name
    // stores that name in its own row, and the 所属 row keeps the first.
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM 所属 WHERE 所属番号 = 1")).toInt() == 0)
        insert(QStringLiteral("所属"), {{"所属番号", 1}, {"所属名", row.affiliation}});
    return insert(QStringLiteral("選手マスター"),
                  withExtra({{"選手番号", row.number}, {"性別", row.sex}, {"氏名", row.name}, {"カナ", row.kana},
                             {"所属１", 1}, {"所属名称１", row.affiliation}, {"主所属", 1}},
                            row.extra));
}

MeetFixture& MeetFixture::addEntry(const EntryRow& row) {
    int sex = row.sex;
    if (sex == 0) {
        const QVariant own = scalar(QStringLiteral("SELECT 性別 FROM 選手マスター WHERE 選手番号 = ?"), {row.swimmer});
        // Falls back to 1 when no sex can be read for the swimmer.
        sex = own.isNull() ? 1 : own.toInt();
    }
    return insert(QStringLiteral("エントリー"),
                  withExtra({{"選手番号", row.swimmer}, {"性別", sex}, {"種目", row.stroke}, {"距離", row.distance},
                             {"クラス番号", row.classNo}, {"エントリータイム", row.entryTime},
                             {"不参加", false}, {"オープン", false}},
                            row.extra));
}

MeetFixture& MeetFixture::addTeam(const TeamRow& row) {
    QVariantMap values{{"チーム番号", row.number}, {"チーム名", row.name}, {"所属番号", 1}, {"性別", row.sex},
                       {"種目", row.stroke}, {"距離", row.distance}, {"クラス番号", row.classNo},
                       {"エントリータイム", row.entryTime}, {"不参加", false}, {"オープン", false},
                       {"ポイント対象外", false}};
    // Set before `extra` is merged, so that `extra` can still replace a single leg.
    putLegs(values, row.legs);
    return insert(QStringLiteral("チームマスター"), withExtra(values, row.extra));
}

MeetFixture& MeetFixture::addLane(const LaneRow& row) {
    const QVariant number = scalar(QStringLiteral("SELECT 競技番号 FROM プログラム WHERE UID = ?"), {row.uid});
    QVariantMap values{{"UID", row.uid}, {"組", row.heat}, {"水路", row.lane}, {"競技番号", number},
                       {"選手番号", row.swimmer}, {"クラス番号", row.classNo}, {"事由入力ステータス", 0},
                       {"ゴール", row.goal}};
    putLegs(values, row.legs);
    insert(QStringLiteral("記録マスター"), withExtra(values, row.extra));
    // Only grows: a lane in heat 3 raises 組 to 3, and a later lane in heat 1 leaves it there.
    exec(QStringLiteral("UPDATE プログラム SET 組 = ? WHERE UID = ? AND (組 IS NULL OR 組 < ?)"),
         {row.heat, row.uid, row.heat});
    return *this;
}

qint64 MeetFixture::count(const QString& table) {
    // The name is passed straight on, without the schema lookup made for inserted rows.
    return funRecCount(table);
}
