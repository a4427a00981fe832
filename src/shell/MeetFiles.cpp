/*
 * Finds, names and copies the numbered meet files of a folder, and builds and takes apart the
 * lines of the meet list. Path and free-number lookups go through one directory scan, made afresh
 * on each call, so they follow the disk. The line functions share a fixed layout: what
 * meetListLine puts together, meetNameOfLine and meetOfLine cut up again by position, so a change
 * of width must be made in all three.
 */
#include "shell/MeetFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/FieldValue.h"
#include "common/VbText.h"
#include "meet/StoredDate.h"

QString meetNumberText(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

QString meetFileName(int number) {
    return QStringLiteral("Riri") + meetNumberText(number) + QStringLiteral(".mdb");
}

// The pattern also accepts 00, which the range check drops. Where two spellings of a number exist
// side by side, the first in name order is kept.
QMap<int, QString> meetFilesIn(const QString& folder) {
    static const QRegularExpression pattern(QStringLiteral("^riri(\\d\\d)\\.mdb$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QMap<int, QString> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch()) continue;
        const int number = m.captured(1).toInt();
        if (number >= 1 && number <= kMaxMeets && !files.contains(number))
            files.insert(number, dir.filePath(name));
    }
    return files;
}

QString meetFilePath(const QString& folder, int number) {
    const QMap<int, QString> files = meetFilesIn(folder);
    return files.value(number, QDir(folder).filePath(meetFileName(number)));
}

// With 1, 2 and 4 present the loop stops at 3; with all 99 taken it runs on to 100, which callers
// must test for.
int firstFreeMeetNumber(const QString& folder) {
    const QMap<int, QString> files = meetFilesIn(folder);
    int number = 1;
    while (number <= kMaxMeets && files.contains(number)) ++number;
    return number;
}

bool copyTemplateTo(const QString& templatePath, const QString& target, QString* error) {
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error) *error = source.errorString();
        return false;
    }
    QFile out(target);
    // NewOnly refuses an existing file at the moment of creation.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error) *error = out.errorString();
        return false;
    }
    bool ok = true;
    // Copies in pieces of 1 MiB. An empty piece before the end means the read failed, and a short
    // write also ends the loop.
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    // Flushed before success is reported, since buffered bytes may fail only when they reach the
    // disk.
    ok = ok && out.flush();
    if (!ok) {
        if (error) *error = out.errorString();
        out.close();
        out.remove();
        return false;
    }
    out.close();
    return true;
}

QString meetListLine(int number, const QVariant& name, const QVariant& firstDay, const QVariant& lastDay) {
    auto fit = [](const QVariant& value, int width) { return funFieldValue(value, 2, width).toString(); };
    // The days as dates, in whatever form they are stored ("2026/8/1" as 2026/08/01).
    auto day = [&fit](const QVariant& value) { return fit(storedDateText(vbCStr(value)), 10); };
    return meetNumberText(number) + QLatin1Char(' ') + fit(name, 70) + day(firstDay) + QStringLiteral("～") + day(lastDay);
}

// Counted from both ends because a name of 70 bytes has a varying number of characters: 35
// full-width ones make a line of 3 + 35 + 21 = 59.
QString meetNameOfLine(const QString& line) { return line.mid(3, line.size() - 3 - 21).trimmed(); }

QString meetOfLine(const QString& line) {
    // The period is 10 + 1 + 10 characters, so the last day starts at 11, after the "～".
    const QString period = line.right(21);
    const QString first = period.left(10).trimmed();
    const QString last = period.mid(11).trimmed();
    const QString name = meetNameOfLine(line);
    if (first.isEmpty() && last.isEmpty()) return name;
    return name + QLatin1Char(' ') + first + QStringLiteral("～") + last;
}

bool sameFolder(const QString& a, const QString& b) {
    auto canonical = [](const QString& path) {
        const QFileInfo info(path.trimmed());
        // Empty for a path that does not exist; the absolute path stands in then.
        const QString c = info.canonicalFilePath();
        return QDir::cleanPath(c.isEmpty() ? info.absoluteFilePath() : c);
    };
    return canonical(a) == canonical(b);
}
