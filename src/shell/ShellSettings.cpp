/*
 * Reads and writes single settings of an INI file in the program folder, stored as CP932 text. No
 * copy is held in memory: each call reads the file again, so a written value is seen by the next
 * read. The typed readers go through text(), and writeFlag goes through write().
 */
#include "shell/ShellSettings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "common/Cp932.h"
#include "common/ProgramFolder.h"

namespace {

QString iniPath() { return QDir(gsAppPath).filePath(QStringLiteral("ReviVor5.ini")); }

// A file that cannot be opened gives no lines, so every setting then reads as empty.
QStringList readLines() {
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString all = cp932::decode(file.readAll());
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return all.split(QLatin1Char('\n'));
}

// Blanks inside the brackets do not count: "[ Main ]" gives "Main". name is left alone when the
// line is no heading.
bool isSection(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

}  // namespace

namespace ShellSettings {

// The first match wins, with letter case ignored in section and key. One pair of enclosing quotes
// is removed after trimming, which lets a quoted value keep its outer blanks.
QString text(const QString& section, const QString& key) {
    bool inSection = false;
    for (const QString& line : readLines()) {
        QString name;
        if (isSection(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

// Any other text, "1" included, is false, as is a missing key.
bool flag(const QString& section, const QString& key) {
    const QString value = text(section, key).toUpper();
    return value == QStringLiteral("YES") || value == QStringLiteral("TRUE");
}

// Fractions are cut off, so "12.7" gives 12; missing or non-numeric text gives 0.
int number(const QString& section, const QString& key) {
    bool ok = false;
    const double value = text(section, key).toDouble(&ok);
    return ok ? static_cast<int>(value) : 0;
}

bool write(const QString& section, const QString& key, const QString& value) {
    // The final line break leaves an empty last line after the split; without removing it, each
    // write would lengthen the file.
    QStringList lines = readLines();
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    qsizetype sectionAt = -1, insertAt = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            if (sectionAt >= 0) break;
            if (name.compare(section, Qt::CaseInsensitive) == 0) sectionAt = insertAt = i + 1;
            continue;
        }
        if (sectionAt < 0) continue;
        // Remembers the place after the section's last non-blank line. For "[A]", "x=1", "",
        // "[B]", a new key of A goes in at index 2, ahead of the blank line.
        if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = key + QLatin1Char('=') + value;
            done = true;
        }
    }
    if (!done) {
        if (sectionAt < 0) {
            lines << QLatin1Char('[') + section + QLatin1Char(']');
            insertAt = lines.size();
        }
        lines.insert(insertAt, key + QLatin1Char('=') + value);
    }
    // QSaveFile replaces the old file only on commit, so a failed write leaves the earlier
    // settings in place.
    QSaveFile file(iniPath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return file.commit();
}

bool writeFlag(const QString& section, const QString& key, bool value) {
    return write(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

}  // namespace ShellSettings
