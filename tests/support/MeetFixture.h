#pragma once
// A meet for tests with the rows a test needs. It is a SmallMeet (a copy of the
// template ReviVor5.xxx that the build generated, open shared as the program's meet
// gwsMain/gdbMain) with its write-mark table, and a fresh program folder
// (TempProgramFolder) that receives the templates and DBCheck.ini, so that the
// structure check and new meets work. A meet that cannot be made throws
// std::runtime_error; no box is shown. Small fluent calls add rows with sensible
// defaults; every column named is checked against the schema definition and its
// value converted to the column's type there.
//
//   MeetFixture meet;
//   meet.setting("クラス分け", true)
//       .addClass({.number = 1, .name = "小学生"})
//       .addEvent({.uid = 1, .sex = 2, .stroke = "背泳ぎ", .distance = "  50m"})
//       .addSwimmer({.number = 101, .sex = 2, .name = "山田花子"})
//       .addEntry({.swimmer = 101, .stroke = "背泳ぎ", .distance = "  50m", .entryTime = "   35.20 "})
//       .addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = 101});
//
// A field left unset (Null QVariant) leaves the column to the template's default;
// `extra` sets any other column by name.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

class MeetFixture : public SmallMeet {
public:
    // クラス: a class.
    struct ClassRow {
        int number = 1;
        QString name = QStringLiteral("クラス");
        QVariantMap extra;
    };
    // プログラム: an event. uid 0 takes the next UID (and advances mt1000.D0150);
    // eventNumber 0 takes the UID.
    struct EventRow {
        int uid = 0;
        int eventNumber = 0;
        int sex = 1;
        QString stroke = QStringLiteral("自由形");
        QString distance = QStringLiteral(" 100m");
        QString round = QStringLiteral("タイム決勝");
        int classNo = 0;
        int heats = 0;
        QVariantMap extra;
    };
    // 選手マスター: a swimmer of affiliation 1 ("テストクラブ").
    struct SwimmerRow {
        int number = 1;
        int sex = 1;
        QString name = QStringLiteral("選手");
        QString kana = QStringLiteral("センシュ");
        QString affiliation = QStringLiteral("テストクラブ");
        QVariantMap extra;
    };
    // エントリー: an individual entry. sex 0 takes the swimmer's.
    struct EntryRow {
        int swimmer = 1;
        int sex = 0;
        QString stroke = QStringLiteral("自由形");
        QString distance = QStringLiteral(" 100m");
        int classNo = 0;
        QVariant entryTime;
        QVariantMap extra;
    };
    // チームマスター: a relay team with up to four legs.
    struct TeamRow {
        int number = 1;
        QString name = QStringLiteral("チーム");
        int sex = 1;
        QString stroke = QStringLiteral("リレー");
        QString distance = QStringLiteral(" 200m");
        int classNo = 0;
        QVariant entryTime;
        QList<int> legs;
        QVariantMap extra;
    };
    // 記録マスター: one lane of one heat. The event's 組 grows to the heat; 競技番号
    // is the event's; swimmer is the swimmer's or, for relays, the team's number.
    struct LaneRow {
        int uid = 1;
        int heat = 1;
        int lane = 1;
        int swimmer = 0;
        int classNo = 0;
        QList<int> legs;
        QVariant goal;
        QVariantMap extra;
    };

    MeetFixture();  // the meet closes with the fixture; gwsMain and gdbMain become fresh again

    const TempProgramFolder& folder() const { return m_folder; }

    // One column of the 大会設定 row.
    MeetFixture& setting(const QString& column, const QVariant& value);
    // A pool with touch pads for the timing unit: `lanes` lanes in timed finals, and the
    // lane boxes 1 to `lanes` (of ten) carrying their own digit.
    MeetFixture& touchPadPool(int lanes);
    MeetFixture& addClass(const ClassRow& row);
    MeetFixture& addEvent(const EventRow& row);
    MeetFixture& addSwimmer(const SwimmerRow& row);
    MeetFixture& addEntry(const EntryRow& row);
    MeetFixture& addTeam(const TeamRow& row);
    MeetFixture& addLane(const LaneRow& row);
    // Any row of any meet table, by column name.
    MeetFixture& insert(const QString& table, const QVariantMap& values);

    // The UID the last addEvent stored.
    int lastEventUid() const { return m_lastUid; }

    qint64 count(const QString& table);

private:
    TempProgramFolder m_folder;
    int m_lastUid = 0;
};
