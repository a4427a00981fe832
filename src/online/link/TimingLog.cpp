/*
 * Turns a day's log into entries: the path comes from the date, the file is read whole, and a line
 * that does not fit is passed over without costing the rest. An empty list means the file was read
 * but held no usable line; nullopt means it could not be read.
 */
#include "online/link/TimingLog.h"

#include <QDir>
#include <QRegularExpression>

#include "common/ProgramFolder.h"
#include "platform/text/TextFileReader.h"

QString timingLogPath(const QDate& day) {
    return QDir(gsAppPath).filePath(QStringLiteral("Log/") + day.toString(QStringLiteral("yyyyMMdd")) +
                                    QStringLiteral(".Log"));
}

namespace {

std::optional<TimingLogEntry> parseEntry(const QString& line) {
    if (!line.startsWith(u'"')) return std::nullopt;
    const qsizetype close = line.indexOf(u'"', 1);
    if (close < 0 || line.mid(close + 1, 1) != QStringLiteral(",")) return std::nullopt;
    // Digits only where the form has them: no sign, no other width.
    static const QRegularExpression form(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    const QString when = line.mid(close + 2).trimmed();
    if (!form.match(when).hasMatch()) return std::nullopt;
    const QDateTime at = QDateTime::fromString(when, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // The pattern checks digits only, so 2024/02/30 10:00:00 passes it and is turned away here.
    if (!at.isValid()) return std::nullopt;
    return TimingLogEntry{line.mid(1, close - 1), at};
}

}  // namespace

std::optional<QList<TimingLogEntry>> readTimingLog(const QString& path) {
    const textfile::TextFile file = textfile::readTextFile(path);
    if (file.state != textfile::FileState::Read || file.refused()) return std::nullopt;
    QList<TimingLogEntry> entries;
    for (const textfile::Line& line : file.lines)
        if (const auto entry = parseEntry(line.text)) entries << *entry;
    return entries;
}

bool isGoalOrLap(const TimingLogEntry& entry) {
    // Index 14 is the 15th character; the size test has to come first, as at() must not be given
    // an index past the end.
    return entry.text.size() >= 15 && (entry.text.at(14) == u'G' || entry.text.at(14) == u'L');
}
