/*
 * Works out the names, folders and identification records that tell the diskettes of a set apart,
 * and words the messages about their files. Writing and checking share one rule: an id record ends
 * in a kind word plus the last digit of the diskette number, and idRecordNames searches for that
 * pair. Nothing is kept between calls except one constant list, built on first use.
 */
#include "exchange/oldset/OldSetLayout.h"

#include <QDir>

#include "common/ShiftJisText.h"

QString oldSetDiskFolder(const QString& root, bool taikai) {
    return taikai ? QDir(root).filePath(kOldSetFolder) : QDir(root).path();
}

// Adding 1000 and keeping the last three digits pads with zeros: 7 becomes 1007, then 007. Numbers
// from 1000 on would repeat earlier names; kMaxOldSetEvents stays below that.
QString resultFileName(int eventNumber) {
    return QStringLiteral("MR%1D.DAT").arg(QString::number(1000 + eventNumber).right(3));
}

const QStringList& recordValueFileCodes() {
    static const QStringList codes = [] {
        struct Stroke {
            int digit;
            std::initializer_list<int> distances;
        };
        const Stroke strokes[] = {{1, {25, 50, 100, 200, 400, 800, 1500}}, {2, {25, 50, 100, 200}},
                                  {3, {25, 50, 100, 200}},                 {4, {25, 50, 100, 200}},
                                  {5, {100, 200, 400}},                    {6, {200, 400, 800}},
                                  {7, {200, 400, 800}}};
        QStringList list;
        // Stroke 1 with distance 25 gives "1" and "0025", so "10025". The table's order is the
        // order of the list.
        for (const Stroke& s : strokes)
            for (int d : s.distances) list << QStringLiteral("%1%2").arg(s.digit).arg(d, 4, 10, QLatin1Char('0'));
        return list;
    }();
    return codes;
}

QString oldSetDiskName(bool taikai, int number) {
    return (taikai ? QStringLiteral("大会") : QStringLiteral("競技")) + funToWide(QString::number(number));
}

OldRecord taikaiIdRecord(int number) {
    OldRecord r;
    r.putInt16(1, qint16(number));
    r.putText(249, QStringLiteral("NTAIKAI") + QString::number(number % 10), 8);
    return r;
}

OldRecord kyougiIdRecord(int number, bool anotherFollows) {
    OldRecord r;
    r.putInt16(1, qint16(number));
    if (anotherFollows) r.putText(3, QStringLiteral("*"), 1);
    r.putText(249, QStringLiteral("NKYOUGI") + QString::number(number % 10), 8);
    return r;
}

bool idRecordNames(const OldRecord& record, const QString& word, int number) {
    // The word is passed without the stored leading N, which a substring search allows. Numbers 2
    // and 12 would match the same record, so diskette numbers have to stay within kMaxKyougiDisks.
    return record.bytes().contains((word + QString::number(number % 10)).toLatin1());
}

QString oldSetPlace(bool taikai, int number, const QString& folder, bool disketteFolders) {
    if (!disketteFolders) return oldSetDiskName(taikai, number) + QStringLiteral("フロッピー");
    return QStringLiteral("フォルダ %1 ").arg(QDir::toNativeSeparators(folder));
}

QString oldSetFileFault(const QString& place, const QString& name, const OldSetFile& file, qint64 needed) {
    if (!file.present) return QStringLiteral("%1に%2がありません。").arg(place, name);
    // Tested before the record count, so a file cut inside a record is reported as cut even when
    // it is also too short. The incomplete record is the one after the last whole one.
    if (file.size % kOldRecordLength != 0)
        return QStringLiteral("%1の%2は途中で切れています（%3バイト、%4件目のレコードが不完全です）。")
            .arg(place, name)
            .arg(file.size)
            .arg(file.wholeRecords + 1);
    if (file.wholeRecords < needed)
        return QStringLiteral("%1の%2は%3件のはずが%4件しかありません。").arg(place, name).arg(needed).arg(file.wholeRecords);
    return QString();
}

QString oldSetIncompleteText() {
    return QStringLiteral("旧システムのデータが揃っていないため、復元できません。大会のデータは変更していません。");
}

QString funFullYear(const QString& text, int currentYear) {
    const QString century = QString::number(currentYear).left(2);
    const QString twoDigits = QString::number(qint64(funCLng(text)) + 100).right(2);
    QString year = century + twoDigits;
    // Adding 99 and keeping two digits steps the century back by one: 20 gives 119, then 19.
    if (year.toInt() > currentYear) year = QString::number(century.toInt() + 99).right(2) + twoDigits;
    return year;
}
