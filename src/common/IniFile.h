#pragma once
// Settings files. funINIRead and funINIWrite serve the program's own settings
// file ReviVor5.ini in the program folder; GetProfileEx and WriteProfileEx serve
// any named INI file or, with an empty file name, the per-user profile (the
// stand-in of WIN.INI). Files are CP932 INI files (platform/profile).
#include <QString>
#include <QVariant>

class QLineEdit;

// The settings file: ReviVor5.ini in the program folder (gsAppPath), built afresh
// on every call.
QString iniFilePath();

// Reads section/key of ReviVor5.ini (at most 1023 bytes) into value, converted by
// the type of value. A missing file, section or key reads as the empty text, so the
// value becomes 0, False or "": callers put their own default in afterwards.
// - qint16: digits after a point dropped; not numeric or out of range gives 0;
// - qint32: digits after a point dropped; not numeric gives 0;
// - float, double: not numeric gives 0;
// - bool: True only for "YES" and "TRUE" in any letter case;
// - QString: the text itself.
// Returns False only when the conversion fails (a number too large for the type,
// a sign without digits before the point as in -.5 for qint32): a box shows the
// error and value keeps what it held.
bool funINIRead(const QString& section, const QString& key, QString& value);
bool funINIRead(const QString& section, const QString& key, qint16& value);
bool funINIRead(const QString& section, const QString& key, qint32& value);
bool funINIRead(const QString& section, const QString& key, float& value);
bool funINIRead(const QString& section, const QString& key, double& value);
bool funINIRead(const QString& section, const QString& key, bool& value);

// Writes the text form of value into section/key of ReviVor5.ini, creating the
// file, the section and the key when missing. A Boolean is written "True" or
// "False", a number in its decimal form. Returns whether the file was written; a
// Null value shows an error box, writes nothing and returns False.
bool funINIWrite(const QString& section, const QString& key, const QVariant& value);
// A text box gives its text.
bool funINIWrite(const QString& section, const QString& key, const QLineEdit& textBox);

// The value of section/key of an INI file (at most 255 bytes), or "". An empty
// file name reads the per-user profile. An empty or blank section or key shows
// the "パラメタ不正検出" box and reads nothing.
QString GetProfileEx(const QString& file, const QString& section, const QString& key);

// Writes section/key of an INI file, or of the per-user profile when the file name
// is empty. True when written; False when the file could not be written, and after
// the "パラメタ不正検出" box for an empty or blank section or key.
bool WriteProfileEx(const QString& file, const QString& section, const QString& key,
                    const QString& value);
