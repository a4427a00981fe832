#pragma once
// Reading and writing single values of INI files in CP932 (see ProfileDocument
// for the rules). A missing or unreadable file reads as empty; a write creates
// the file and the section when they are missing, goes to a temporary file in the
// same folder and replaces the target only when the whole text is written.
#include <QString>

#include <QByteArray>
#include <QHash>

namespace profile {

// The value of key in section, "" when the file, section or key is missing. At
// most maxBytes CP932 bytes are kept; a double-byte character cut in half
// becomes a blank.
QString readString(const QString& path, const QString& section, const QString& key, int maxBytes);

// One section of a file, read once, for reading many of its keys: value() gives
// what readString would.
class Section {
public:
    Section(const QString& path, const QString& section);
    QString value(const QString& key, int maxBytes) const;

private:
    QHash<QString, QByteArray> m_values;  // case-folded key -> value bytes (the first of a repeated key)
};

// Writes key=value into section. False when the file could not be written: its
// folder is missing, the file is read-only or unreadable, the disk refuses.
bool writeString(const QString& path, const QString& section, const QString& key, const QString& value);

// The per-user stand-in of the Windows profile (WIN.INI): "win.ini" in the user's
// configuration folder of the program.
QString windowsProfilePath();

// Reads and writes the per-user profile; a write creates its folder when missing.
QString readWindowsProfile(const QString& section, const QString& key, int maxBytes);
bool writeWindowsProfile(const QString& section, const QString& key, const QString& value);

// The path itself, or when no file of exactly that name exists, the file of its
// folder whose name matches ignoring letter case (as on Windows).
QString resolveFileName(const QString& path);

}  // namespace profile
