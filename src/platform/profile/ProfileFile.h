#pragma once
// Reading and writing single values of INI files in CP932 (see ProfileDocument
// for the rules). A missing or unreadable file reads as empty; a write creates
// the file and the section when they are missing, goes to a temporary file in the
// same folder and replaces the target only when the whole text is written.
#include <QString>

#include <QByteArray>
#include <QHash>

#include <optional>

#include "platform/file/ChosenFileName.h"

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
    // The section of a file's text read before (its bytes).
    static Section ofText(const QByteArray& text, const QString& section);
    QString value(const QString& key, int maxBytes) const;

private:
    Section() = default;
    void take(const QByteArray& text, const QString& section);

    QHash<QString, QByteArray> m_values;  // case-folded key -> value bytes (the first of a repeated key)
};

// Writes key=value into section. False when the file could not be written: its
// folder is missing, the file is read-only or unreadable, the disk refuses.
bool writeString(const QString& path, const QString& section, const QString& key, const QString& value);

// A change of one key of a file, made on the file as it stands when the change is made
// (see ChosenFileName): the file then read is the one the change replaces. When another
// writer (another terminal's setting) put its file there before the change is committed,
// that file is never replaced unread: commit() reads it again and makes the change on
// it, so that what the other writer wrote is kept.
class ProfileChange {
public:
    ProfileChange(const QString& path, const QString& section, const QString& key, const QString& value);
    // False when the file could not be written (as writeString).
    bool commit();

private:
    // Reads the file as it stands now and makes the change on it; false when it may not
    // be written.
    bool read();

    QString m_path, m_section, m_key, m_value;
    std::optional<ChosenFileName> m_chosen;  // the file read, as it stood
    QByteArray m_bytes;                      // the file with the change
    bool m_readable = false;
};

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
