#pragma once
// SCMSYS record files and CSV import files written by hand for tests and the
// benchmark: each record built field by field at the byte offsets of the layouts,
// CP932, CR LF. A field left at its default is blank; a text longer than its field
// is a mistake of the test (it throws).
//
//   ScmsysSwimmer s{.number = "101", .sex = "1", .name = "山田太郎", .kana = "ﾔﾏﾀﾞﾀﾛｳ"};
//   writeRecords(dir.filePath("SWCOMP.TXT"), {swcompRecord(s)});
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct ScmsysBlock {
    QString number, name, kana;
};

struct ScmsysSwimmer {
    QString number = QStringLiteral("1");
    QString sex = QStringLiteral("1");
    QString name = QStringLiteral("選手");
    QString kana = QStringLiteral("ｾﾝｼｭ");
    std::array<ScmsysBlock, 3> blocks{};
    QString inUse = QStringLiteral("1");
    QString school = QStringLiteral("2");  // 中学
    QString grade = QStringLiteral("1");
    QString birth = QStringLiteral("100405");
    QString region;
    QString fedCode;
    QString newFedCode;
};

struct ScmsysEntry {
    QString swimmer = QStringLiteral("1");
    QString slot = QStringLiteral("1");
    QString stroke = QStringLiteral("1");
    QString distance = QStringLiteral("3");
    QString classNo;
    QString time = QStringLiteral("01:05.23");
    QString withdrawn;
};

struct ScmsysTeam {
    QString number = QStringLiteral("1");
    QString name = QStringLiteral("チーム");
    QString club = QStringLiteral(" 025");
    QString member = QStringLiteral("13");
    QString school;
    QString classNo = QStringLiteral("0");
    QString kana = QStringLiteral("ﾁｰﾑ");
    QString stroke = QStringLiteral("6");
    QString distance = QStringLiteral("4");
    QString sex = QStringLiteral("1");
    QString time = QStringLiteral("  02:05.23");  // 10 bytes: the last 8 are read
};

// A record of the length given: blanks, CR LF at the end.
QByteArray blankRecord(int length);
// Writes `text` (CP932) into the record at the position (from 1), padded with blanks to the width.
void putField(QByteArray& record, int position, int width, const QString& text);

QByteArray swcompRecord(const ScmsysSwimmer& s);
QByteArray swentRecord(const ScmsysEntry& e);
QByteArray swteamRecord(const ScmsysTeam& t);

// Writes the bytes to the file (replacing it); throws when it cannot.
void writeBytes(const QString& path, const QByteArray& bytes);
void writeRecords(const QString& path, const QList<QByteArray>& records);
// A CSV file: the lines in CP932, each followed by CR LF.
void writeCsvLines(const QString& path, const QStringList& lines);
