#pragma once
// The event record: one row of プログラム, completed with what the code tables and the
// class table say about it. Always a variable of the caller, reloaded when the caller
// turns to another event, never written back.
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <utility>

struct ProgSetting {
    qint16 性別 = 0;          // 1 男子, 2 女子, 3 混合
    QString 種目;             // stroke text, trailing blanks removed
    QString 距離;             // distance text as stored ("  50m")
    QString 予決;             // round text, trimmed
    qint16 クラス番号 = 0;     // 0: no class
    QString sSexName;         // "男子", "女子", "混合" or ""
    QString sClassName;       // 20 bytes; "クラス名なし" when the class is unknown
    QString sClassKana;       // 20 bytes
    qint16 iKindSort = 0;     // mt1100.iSort: stroke code
    qint16 iDisSort = 0;      // mt1200.iSort: distance code
    qint16 iRoundCode = 0;    // round code (funRoundCode)
    qint16 iKindTable = 0;    // mt1100.iTable: 1 individual, 2 relay
    qint16 iDisTable = 0;     // mt1200.iTable
    qint32 lDistance = 0;     // metres
    qint32 UID = 0;
    qint16 競技番号 = 0;
    qint16 印刷用番号 = 0;
    qint16 組 = 0;            // number of heats
    qint16 競技面 = 0;        // 0 none, 1 A, 2 B
    qint16 午前午後 = 0;      // 0 none, 1 morning, 2 afternoon
    QString 日付;             // the event's day as stored, blanks trimmed
};

// The round code of a round text (trimmed): 予選 1, タイム決勝 2, 決勝 3, Ｂ決勝 4,
// スイムオフ 5, 準決勝 6, Ａ決勝 7, any other text 1. It indexes GameSetting::iLaneCount.
qint16 funRoundCode(const QString& round);

// The metres of a distance text: the number before its last character ("  50m" -> 50);
// 0 when that is not a number.
qint32 funDistanceMetres(const QString& distance);

// How funGetProgSetting finds the event.
enum ProgSettingKey : qint16 {
    kByUID = 1,
    kByEventNumber = 2,
};

// Loads the event whose UID (mode 1) or 競技番号 (any other mode) is `key` into ps.
// False when key is 0 (no query, no message, ps untouched), or when the event or its
// stroke, distance or round is missing, or on an error (each reported to the user; the
// class name's too).
// `lookups`, when given, keeps the code rows of strokes, distances and rounds and the
// class names found for one event for the next events of a run (code tables, classes
// and the class setting do not change during one). Only what was read without error
// is kept.
struct ProgSettingLookups {
    QHash<QString, std::pair<qint16, qint16>> strokes;    // iSort, iTable
    QHash<QString, std::pair<qint16, qint16>> distances;  // iSort, iTable
    QHash<QString, std::pair<qint16, qint16>> rounds;     // found (no values kept)
    QHash<qint16, std::pair<QString, QString>> classNames;  // name, kana
};
// `failed`, when given, tells whether the False came from an error (shown under the
// procedure's name, or the class name's), not from something missing.
bool funGetProgSetting(ProgSetting& ps, qint32 key, qint16 mode, ProgSettingLookups* lookups = nullptr,
                       bool* failed = nullptr);
