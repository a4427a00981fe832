#pragma once
// The one-digit codes of the old system's fixed-width records (round, stroke, sex,
// distance, school category, weather), shared by the transfer between systems and the
// SCMSYS output of the standard-record achievers. The records themselves are written
// and read through FixedRecord.
#include <QString>
#include <QStringView>
#include <QtGlobal>

// The old-system code of a text by kind; 0 for a blank text or another kind.
//   1 round (text made full-width): holds 予 1, タ 2, Ｂ 3, Ａ 4, ス 6, else 5
//   2 stroke (made full-width): 自 1, 背 2, 平 3, バ 4, 個 5, メドレーリレー 7, else 6
//   3 sex: 男 1, 女 2, else 3
//   4 distance, a trailing half-width "m" dropped: 25 1, 50 2, 100 3, 200 4, 400 5,
//     800 6, 1500 7, 300 8, else 0
//   5 school category: 大 4, else 中 2, else 高 3, else 小 or 学 1, else 0
//   6 weather: 晴 1, 雨 2, 曇 3, else 0
qint16 funCodeOfText(int kind, QStringView text);
