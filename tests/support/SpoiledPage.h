#pragma once
// Damage for tests: the first page of a table of a database file overwritten with
// garbage, as a failing disk might leave it. The file still opens; reading the table fails.
#include <QString>

// False when the table or the file could not be found.
bool spoilTablePage(const QString& path, const char* table);
