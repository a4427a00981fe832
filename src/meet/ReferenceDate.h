#pragma once
// The date at which the meet counts ages: its reference date 基準日 when that holds a
// date, else its first day 始期間, else today. Every screen, list and file that shows
// or judges an age takes it from here.
#include <QDate>
#include <QString>

struct GameSetting;

QDate meetReferenceDate(const QString& baseDate, const QString& firstDay, const QDate& today = QDate::currentDate());
QDate meetReferenceDate(const GameSetting& gs, const QDate& today = QDate::currentDate());
