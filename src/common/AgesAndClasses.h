#pragma once
// Ages, qualification classes and standards: a swimmer's age at a date, the age a
// school grade counts as, the class (級) a time reaches, whether a time meets a
// standard record and the list of the meet's classes.
// The look-ups read the open meet database and write nothing.
//
// Times are compared in hundredths (funTimeCompare), whatever form their writer stored
// them in: a time meets a standard when it is not greater. A standard that is blank or
// "99:99.99" (not set) is never met, and a time that is blank or "99:99.99" (no time)
// meets nothing.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include "common/ListControl.h"

// The completed years from the earlier of the two dates to the later one (either
// order). A birthday counts on the day itself; born on 29 February, the year is
// completed on 1 March in a year without 29 February.
qint32 funCalcAge(const QDate& date1, const QDate& date2);

// True when the time text is blank or "99:99.99": no time, or a standard not set.
bool isUnsetTime(const QString& time);

// True when `time` meets `standard`: both set, and the time not greater.
bool funTimeMeets(const QString& time, const QString& standard);

// 年齢 of the 学種年齢 row of that school type and grade; 0 when there is none. A
// database error reaches the caller as DbError: a grade judged from a made-up age would
// be written as if the table had been read.
qint16 funGetGakuAge(const QString& school, qint16 grade);

// The highest class whose CLASS standard (for the age band that CLASSAGE gives the age
// and sex, the stroke code and the distance code) the time meets, as "␣3級" / "10級"
// (4 bytes, right-aligned); 4 blanks when no class is met. A database error reaches the
// caller as DbError.
QString funGetQClass(qint16 age, qint16 sex, qint16 stroke, qint16 distance, const QString& time);

// True when standard `standard` (1-5) of class `classNo` (0 without classes) exists
// exactly once in 新記録 for the sex, stroke and distance texts, and the time meets it.
// A database error reaches the caller as DbError.
bool funGetNewRecTime(qint16 standard, qint16 classNo, qint16 sex, const QString& stroke,
                      const QString& distance, const QString& time);

// Adds the meet's classes (番号 other than 0, in number order, trimmed クラス名称 with
// the number as item data) to the list or combo box; an empty list first gets
// "全クラス対象" with item data 0. True when the list then holds at least one entry.
// Without class rows nothing is added. A database error reaches the caller as DbError.
bool funClassListSet(ListControl list);

// The largest of the three.
qint16 funMax3(qint16 a, qint16 b, qint16 c);
