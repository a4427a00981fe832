#pragma once
// The one place where the report engine reads and writes ReviVor5.ini.
#include <QString>

// Reads [section] key of ReviVor5.ini into value; false when the file cannot be read.
// A missing key reads as "".
bool reportIniRead(const QString& section, const QString& key, QString& value);

// Writes [section] key = value to ReviVor5.ini; false when it cannot be written.
bool reportIniWrite(const QString& section, const QString& key, const QString& value);
