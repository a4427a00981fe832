#include "maintenance/BackupSet.h"

#include <QDir>
#include <QSaveFile>

#include "common/IniFile.h"
#include "platform/profile/ProfileFile.h"
#include "platform/text/TextFieldWriter.h"

namespace {

// The folder followed by exactly one separator ("/" alone for an empty folder).
QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

}  // namespace

QString funBupFileName(const QString& folder, int compressed) {
    return withSeparator(folder) + (compressed != 0 ? kBackupArchiveName : kBackupDatabaseName);
}

QString funBupVolName(const QString& folder, int volume, int kind) {
    return withSeparator(folder) + (kind == kOlderLayoutVolumes ? QStringLiteral("BupRiri.") : QStringLiteral("BupVer5.")) +
           QStringLiteral("%1").arg(volume, 3, 10, QLatin1Char('0'));
}

QString funBupIniPath(const QString& folder) { return withSeparator(folder) + kBackupIniName; }

int volumeKindOfVersion(const QString& version) {
    return version == kCurrentSetVersion ? kCurrentLayoutVolumes : kOlderLayoutVolumes;
}

void BackupSetInfo::setWhen(const QDateTime& when) {
    date = when.toString(QStringLiteral("MM-dd-yyyy"));
    time = when.toString(QStringLiteral("HH:mm:ss"));
}

bool writeBackupSetInfo(const QString& iniPath, const BackupSetInfo& info) {
    const std::pair<const char*, QString> keys[] = {
        {"Title", info.title},
        {"Date", info.date},
        {"Time", info.time},
        {"Compress", info.compress},
        {"FileSize", QString::number(info.fileSize)},
        {"DataBase", QString::number(info.database)},
        {"VeRSion", info.version},
    };
    // One text, written whole at once: a set's information file holds nothing else.
    QStringList lines{QStringLiteral("[%1]").arg(kBackupSection)};
    for (const auto& [key, value] : keys) lines << QString::fromLatin1(key) + u'=' + value;
    QSaveFile file(profile::resolveFileName(iniPath));
    const QByteArray bytes = TextLineWriter().lines(lines);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString backupSetKey(const QString& iniPath, const QString& key) {
    return GetProfileEx(profile::resolveFileName(iniPath), kBackupSection, key);
}

QString funBupVersion(const QString& folder) {
    const QString version = backupSetKey(funBupIniPath(folder), QStringLiteral("VeRSion"));
    return version.isEmpty() ? kOlderSetVersion : version;
}

std::optional<qint64> backupSetNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}
