/*
 * Builds the names of a backup set's files, writes its information file and diskette mark, and
 * reads them back. Writing goes through writeSection, which turns an ordered key list into one
 * text. The set's identity ties its pending files together: newBackupSetId draws it,
 * pendingSetFile appends it, setVolumePath looks for it and removeOtherPendingFiles spares the
 * files carrying it. Nothing here takes the folder's claim; that is left to the callers.
 */
#include "maintenance/BackupSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <vector>

#include "common/IniFile.h"
#include "platform/file/WholeFile.h"
#include "platform/file/WritingMark.h"
#include "platform/profile/ProfileFile.h"
#include "platform/text/TextFieldWriter.h"

namespace {

// The bytes of a key's value that are read, as the old program read them into a buffer of 256.
constexpr int kKeyBytes = 255;

// The folder followed by exactly one separator ("/" alone for an empty folder).
QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

// Writes an INI text of section [Backup] whole (CP932, CR LF), replacing a file of that
// name; with `mark`, a pending file marked as it is made.
bool writeSection(const QString& path, const std::vector<std::pair<QString, QString>>& keys, WritingMark* mark = nullptr) {
    QStringList lines{QStringLiteral("[%1]").arg(kBackupSection)};
    for (const auto& [key, value] : keys) lines << key + u'=' + value;
    const QByteArray text = TextLineWriter().lines(lines);
    if (mark) return writeWholeFile(ChosenFileName(profile::resolveFileName(path)), text, nullptr, nullptr, mark);
    return writeWholeFile(profile::resolveFileName(path), text);
}

// A pending file of a set: the information file or a volume, a dot and 16 hex digits
// (then, while it is being written, whatever the temporary file adds).
const QRegularExpression kPendingFile(QStringLiteral("^(?:BupRiri\\.INI|BupVer5\\.\\d{3,}|BupRiri\\.\\d{3,})\\.([0-9a-f]{16})(?:\\..*)?$"),
                                      QRegularExpression::CaseInsensitiveOption);

}  // namespace

QString funBupFileName(const QString& folder, int compressed) {
    return withSeparator(folder) + (compressed != 0 ? kBackupArchiveName : kBackupDatabaseName);
}

// Three digits are the minimum width, not a limit: volume 7 of kind 2 gives BupVer5.007 and volume
// 1000 gives BupVer5.1000, which is why the name patterns here accept three digits or more.
QString funBupVolName(const QString& folder, int volume, int kind) {
    return withSeparator(folder) + (kind == kOlderLayoutVolumes ? QStringLiteral("BupRiri.") : QStringLiteral("BupVer5.")) +
           QStringLiteral("%1").arg(volume, 3, 10, QLatin1Char('0'));
}

QString funBupIniPath(const QString& folder) { return withSeparator(folder) + kBackupIniName; }

// The pattern is anchored at both ends, so a pending name (BupVer5.001, a dot and an identity)
// does not match. The commit relies on this when it removes the replaced set's files while pending
// volumes may still be there.
bool isBackupSetFile(const QString& name) {
    static const QRegularExpression setFile(QStringLiteral("^(?:BupRiri\\.INI|BupVer5\\.\\d{3,}|BupRiri\\.\\d{3,})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return setFile.match(name).hasMatch();
}

int volumeKindOfVersion(const QString& version) {
    return version == kCurrentSetVersion ? kCurrentLayoutVolumes : kOlderLayoutVolumes;
}

void BackupSetInfo::setWhen(const QDateTime& when) {
    date = when.toString(QStringLiteral("MM-dd-yyyy"));
    time = when.toString(QStringLiteral("HH:mm:ss"));
}

bool writeBackupSetInfo(const QString& iniPath, const BackupSetInfo& info, WritingMark* mark) {
    // One text, written whole at once: a set's information file holds nothing else.
    std::vector<std::pair<QString, QString>> keys = {
        {QStringLiteral("Title"), info.title},
        {QStringLiteral("Date"), info.date},
        {QStringLiteral("Time"), info.time},
        {QStringLiteral("Compress"), info.compress},
        {QStringLiteral("FileSize"), QString::number(info.fileSize)},
        {QStringLiteral("DataBase"), QString::number(info.database)},
        {QStringLiteral("VeRSion"), info.version},
    };
    if (!info.setId.isEmpty()) keys.emplace_back(QStringLiteral("SetID"), info.setId);
    return writeSection(iniPath, keys, mark);
}

QString newBackupSetId() {
    // Padding to the full 16 digits matters: kPendingFile accepts exactly 16, so a small number
    // written shorter would give pending files that removeOtherPendingFiles never recognises.
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

QString pendingSetFile(const QString& path, const QString& setId) { return path + u'.' + setId; }

QString setVolumePath(const QString& folder, int volume, int kind, const QString& setId) {
    const QString path = funBupVolName(folder, volume, kind);
    if (!setId.isEmpty()) {
        // The pending name is tried first: while it exists, a file under the volume's own name can
        // still be the replaced set's, and joining that one would mix two sets. The path returned
        // at the end is not checked to exist.
        const QString pending = profile::resolveFileName(pendingSetFile(path, setId));
        if (QFileInfo(pending).isFile()) return pending;
    }
    return profile::resolveFileName(path);
}

// With an empty keptSetId every pending file is a candidate, since no captured identity equals it;
// only those being written then stay.
void removeOtherPendingFiles(const QString& folder, const QString& keptSetId) {
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const auto match = kPendingFile.match(name);
        if (match.hasMatch() && match.captured(1).compare(keptSetId, Qt::CaseInsensitive) != 0)
            removeUnlessBeingWritten(dir.filePath(name));
    }
}

bool writeBackupMark(const QString& folder, const BackupMark& mark) {
    return writeSection(QDir(folder).filePath(kBackupMarkName),
                        {{QStringLiteral("SetID"), mark.setId}, {QStringLiteral("Volume"), QString::number(mark.volume)}});
}

BackupMark backupMarkIn(const QString& folder) {
    const QString path = profile::resolveFileName(QDir(folder).filePath(kBackupMarkName));
    return {GetProfileEx(path, kBackupSection, QStringLiteral("SetID")),
            GetProfileEx(path, kBackupSection, QStringLiteral("Volume")).trimmed().toInt()};
}

// Reads the file once, so all keys asked of one reading come from the same bytes, even if another
// backup replaces the file in between.
BackupSetReading::BackupSetReading(const QString& iniPath) {
    QFile file(profile::resolveFileName(iniPath));
    m_found = file.open(QIODevice::ReadOnly);
    if (m_found) m_text = file.readAll();
}

QString BackupSetReading::key(const QString& name) const {
    return profile::Section::ofText(m_text, kBackupSection).value(name, kKeyBytes);
}

// A missing file, key or value arrives as an empty text and counts as the older version, for which
// volumeKindOfVersion then gives the BupRiri.NNN names.
QString BackupSetReading::version() const {
    const QString version = key(QStringLiteral("VeRSion"));
    return version.isEmpty() ? kOlderSetVersion : version;
}

QString backupSetKey(const QString& iniPath, const QString& key) { return BackupSetReading(iniPath).key(key); }

QString funBupVersion(const QString& folder) { return BackupSetReading(funBupIniPath(folder)).version(); }

// An empty value, stray characters or a number beyond 64 bits gives nothing, so a stored 0 stays
// distinct from no number: " 12 " gives 12, "12a" nothing.
std::optional<qint64> backupSetNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}
