#pragma once
// The settings of ReviVor5.ini that the shell reads and writes, typed as the shell
// uses them.
#include <QString>

namespace ShellSettings {

QString text(const QString& section, const QString& key);
// True for "YES" or "TRUE" in any letter case; false otherwise and when missing.
bool flag(const QString& section, const QString& key);
// The whole part of a number; 0 when missing or not a number.
int number(const QString& section, const QString& key);
bool write(const QString& section, const QString& key, const QString& value);
bool writeFlag(const QString& section, const QString& key, bool value);

}  // namespace ShellSettings
