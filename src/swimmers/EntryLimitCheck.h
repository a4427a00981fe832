#pragma once
// The entry-limit check: every individual entry (エントリー with its swimmer) and
// every relay team (チームマスター) against the entry-limit rows of its event in
// 新記録 (記録名称番号 0, 記録区分番号 1000 + class with classes, 1000 without):
//
//   reason 1  the entry time is slower than the limit time (記録);
//   reason 2  the affiliation has more entries in the event than 日付 allows: every
//             counted entry of that affiliation in the event is listed. 記録保持者 "1":
//             open entries count and are listed; "0": they neither count nor are
//             listed; anything else: no count check. An empty or Null 日付 is no limit;
//   reason 3  an open entry where 記録保持者 is "1".
//
// Withdrawn entries and teams are never listed nor counted; a swimmer's affiliation
// is its 所属１, a team's its 所属番号 (listed only when 所属 holds that number).
//
// The check only reads the meet: its work tables (EntryTemp1 / EntryTemp and the
// limit rows it matches against) are TEMP tables of this connection, so that two
// terminals may run it at once, and they are left empty. A database failure reaches
// the caller as DbError; nothing is reported as checked then.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// One offending entry and its reason, as the work table holds it, with the codes and
// names it is shown with.
struct EntryFault {
    QString stroke;     // 種目, trailing blanks removed
    QString distance;   // 距離, trailing blanks removed (leading blanks kept)
    int classNo = 0;    // クラス番号 (0 without classes)
    QString entryTime;  // エントリータイム as stored
    int reason = 0;     // 1, 2 or 3
    qint32 number = 0;  // 選手番号, or the team's チーム番号
    int sex = 0;        // 1 男子, 2 女子, 3 混合
    QString name;       // 氏名, or the team's チーム名
    QString affiliation;  // 所属名称１, or 所属.所属名 of the team
    int strokeCode = 0;    // mt1100.iSort of the stroke
    int distanceCode = 0;  // mt1200.iSort of the distance
};

// An entry-limit row whose 日付 holds something that is no whole number: its event
// gets no entry-count check.
struct UnreadableEntryLimit {
    int sex = 0;
    QString stroke;
    QString distance;
    int classNo = 0;
    QString count;  // 日付 as stored
};

struct EntryLimitCheckResult {
    // In the order the check lists them: stroke code, distance code, class (with
    // classes), sex, affiliation name, reason, entry time, number. Faults whose stroke
    // or distance mt1100 / mt1200 do not hold are left out.
    std::vector<EntryFault> faults;
    std::vector<UnreadableEntryLimit> unreadable;
};

// Runs the check: with classes the limits of each entry's class, without them the
// limits of group 1000 for every entry of the event.
EntryLimitCheckResult runEntryLimitCheck(bool withClasses);

// "1:制限ﾀｲﾑ", "2:ｴﾝﾄﾘｰ数", "3:Open不可": the reason items in order.
QStringList entryFaultReasonItems();
// The message naming the events whose entry count could not be read.
QString unreadableEntryLimitsText(const std::vector<UnreadableEntryLimit>& rows);
