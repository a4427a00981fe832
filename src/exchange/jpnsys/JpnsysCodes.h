#pragma once
// The codes of the JPNSYS result file (RESULTS.DAT): sex, stroke, distance, round,
// school kind and result status as the national federation's JPNSYS reads them.
//
// These are JPNSYS's own codes. The round code in particular is neither the meet's
// round (the text of プログラム.予決, whose lanes LaneCounts gives) nor the round code of
// the old-system diskettes (common/OldSystemCodes.h): JpnsysRound is converted from the
// round text here and nowhere else.
#include <QString>
#include <QVariant>
#include <QtGlobal>

// The round of an event as JPNSYS counts it.
enum class JpnsysRound : int {
    None = 0,        // blank round text
    Heats = 1,       // 予選
    TimedFinal = 2,  // タイム決勝
    BFinal = 3,      // Ｂ決勝
    AFinal = 4,      // Ａ決勝, 決勝 and any other round text
    SwimOff = 5,     // スイムオフ
    SemiFinal = 6,   // 準決勝
};

// The kinds of funEventItemCode.
enum JpnsysItemKind : int {
    kJpnsysRound = 1,
    kJpnsysStroke = 2,
    kJpnsysSex = 3,
    kJpnsysDistance = 4,
};

// The round of a round text (made full-width, first match): 予 Heats, タ TimedFinal,
// Ｂ BFinal, Ａ AFinal, ス SwimOff, 準 SemiFinal, anything else AFinal; None for blanks.
JpnsysRound jpnsysRound(const QString& roundText);

// The JPNSYS code of an event's text by kind:
//   1 round: jpnsysRound as its number;
//   2 stroke (made full-width, first match): 自 1, 背 2, 平 3, バ 4, 個 5, メドレーリレー 7,
//     anything else 6; 0 for blanks;
//   3 sex: 1 for a text holding 男, 2 for 女, else 0;
//   4 distance, a trailing "m" dropped: 25 1, 50 2, 100 3, 200 4, 400 5, 800 6, 1500 7,
//     any other (300 too) 0.
// Any other kind gives 0.
qint16 funEventItemCode(int kind, const QString& text);

// Whether an event of that stroke code is a relay (リレー 6, メドレーリレー 7).
bool isJpnsysRelay(int strokeCode);

// The school kind of a school text (first match): 幼 0, 童 or 小 1, 中 2, 校 3, 大 4,
// 専 with a grade: 3 for a grade of 3 or less, else 4 with the grade lowered by 3 (written
// back into `grade`); anything else, 専 without a grade too, 5.
qint16 funSchoolKind(const QString& school, QString& grade);

// Field 1: the last digit of the event's 性別; "3" when it is empty.
QString jpnsysSexCode(const QVariant& sex);

// Field 7: 事由入力ステータス (0 when empty); for a relay disqualified (2) the last digit of
// 4 plus 失格泳者 (an empty 失格泳者 counting as leg 1): legs 1-4 give 5-8, 0 gives 4.
QString jpnsysStatusCode(const QVariant& status, const QVariant& failedLeg, bool relay);
