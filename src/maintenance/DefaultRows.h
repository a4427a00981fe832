#pragma once
// The default rows that the data initialisation puts into the tables it has just
// emptied, inside its transaction on the meet database (gdbMain, gwsMain): the meet
// settings row of 大会設定, the ten rows of レーンボックス and the record kinds of
// 新記録名称. Each answers the database errors of several terminals as the program's
// screens do (a fixed message, or a question that repeats the failed step) and returns
// whether all of its rows were written, so that the caller can roll the run back.
#include <QString>

// One row of 大会設定: the class split and the first meet-name line; a name that is
// blank gives "(新規大会No." + gsTaikaiNo + ")", any other is written as it came.
bool Pre_Taikai(bool classAri, const QString& meetName);
// The ten rows of レーンボックス.
bool Pre_Lanebox();
// The rows of 新記録名称 (15 without classes, 114 with), in a transaction of its own
// nested in the caller's: either all of them or none.
bool Pre_SinMei(bool classAri);
// The record kinds of an old-system set's restore: group 0 rows 1-10 (世界 WR, 日本 NR,
// 高校 HR, 中学 JR, 学童 ER, row 6 大会 GR without classes), with classes one 大会 GR row
// in each group 1-99 (10 or 109 rows); no standards. In a transaction of its own nested
// in the caller's: either all of them or none.
bool subIniSinMei(bool classAri);
