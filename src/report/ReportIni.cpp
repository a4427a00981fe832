/*
 * Reads and changes single values of an ini file in the program folder. Both functions load the
 * whole file as lines: the read walks them to the first matching key, while the write replaces or
 * inserts one line and saves all of them again, so comments and other sections survive. Nothing is
 * cached between calls.
 */
#include "report/ReportIni.h"

// Interim reader and writer of ReviVor5.ini (CP932 text, [section] and key=value
// lines, names compared without regard to letter case) until the common settings
// procedures are available; the engine calls only the two functions of this file.
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "common/Cp932.h"
#include "common/ProgramFolder.h"

namespace {

QString iniPath() { return QDir(gsAppPath).filePath(QStringLiteral("ReviVor5.ini")); }

// A missing file loads as no lines and succeeds, so a read gives "" and a write creates the file.
bool loadLines(QStringList& lines) {
    QFile file(iniPath());
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString text = cp932::decode(file.readAll());
    lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Text ending in a line feed splits into one extra empty element. Without dropping it, each
    // write would add a blank line at the end.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return true;
}

bool isSection(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The line is split at its first "=", so a value may hold more of them: "a=b=c" is key a with
// value "b=c".
bool isKey(const QString& line, const QString& key, QString* value) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) return false;
    if (value) *value = line.mid(eq + 1).trimmed();
    return true;
}

}  // namespace

bool reportIniRead(const QString& section, const QString& key, QString& value) {
    QStringList lines;
    if (!loadLines(lines)) return false;
    // Cleared after the load has succeeded, so a failed read leaves the caller's value as it was.
    value.clear();
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (isSection(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && isKey(line, key, &value)) return true;
    }
    return true;
}

bool reportIniWrite(const QString& section, const QString& key, const QString& value) {
    QStringList lines;
    if (!loadLines(lines)) return false;
    const QString entry = key + QLatin1Char('=') + value;
    // insertAt is the index for a new entry, or -2 once an existing key has been replaced and
    // nothing is to be inserted.
    qsizetype sectionAt = -1, insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            if (sectionAt >= 0) break;
            if (name.compare(section, Qt::CaseInsensitive) == 0) sectionAt = insertAt = i + 1;
            continue;
        }
        if (sectionAt < 0) continue;
        if (isKey(lines[i], key, nullptr)) {
            lines[i] = entry;
            insertAt = -2;
            break;
        }
        // Keeps a new key above the blank lines that end a section. With "[A]", "x=1", "", "[B]",
        // a new key of A goes to index 2, directly below x=1.
        if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
    }
    if (sectionAt < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else if (insertAt >= 0) {
        lines.insert(insertAt, entry);
    }
    // QSaveFile replaces the old file at commit, so a failed write leaves the previous settings
    // intact.
    QSaveFile file(iniPath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return file.commit();
}
