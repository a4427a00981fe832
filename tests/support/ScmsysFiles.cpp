/*
 * Builds fixed-width text records in memory and writes them out as whole files. A record starts as
 * a line of blanks with its line end in place; each field is then laid over it at its byte
 * position without changing the length, and the finished records are joined and written in one go.
 * A field that is too long or a file that cannot be written ends in std::runtime_error.
 */
#include "support/ScmsysFiles.h"

#include <QFile>
#include <stdexcept>

#include "exchange/scmsys/ScmsysLayout.h"
#include "platform/text/Cp932.h"

QByteArray blankRecord(int length) {
    QByteArray record(length, ' ');
    // The length counts the CR LF, so it must be at least 2: a length of 10 gives 8 blanks and the
    // line end.
    record[length - 2] = '\r';
    record[length - 1] = '\n';
    return record;
}

void putField(QByteArray& record, int position, int width, const QString& text) {
    const QByteArray bytes = cp932::encode(text);
    // The width counts CP932 bytes, not characters: 選手 takes 4.
    if (bytes.size() > width) throw std::runtime_error("ScmsysFiles: a text longer than its field");
    // The padding makes the new bytes exactly as long as those they replace, so the fields behind
    // do not move. Position 164 with width 10 covers the bytes at index 163 to 172.
    record.replace(position - 1, width, bytes + QByteArray(width - bytes.size(), ' '));
}

namespace {
void put(QByteArray& record, scmsys::ByteField f, const QString& text) { putField(record, f.position, f.width, text); }
}  // namespace

QByteArray swcompRecord(const ScmsysSwimmer& s) {
    using namespace scmsys::swimmer;
    QByteArray r = blankRecord(scmsys::kSwimmerLength);
    put(r, Number, s.number);
    put(r, Sex, s.sex);
    put(r, Name, s.name);
    put(r, Kana, s.kana);
    for (int b = 0; b < 3; ++b) {
        // The block's start and the field's position in it both count from 1, hence the - 1: a
        // field at 4 in a block at 50 lands at 53.
        putField(r, kBlocks[b] + scmsys::block::Number.position - 1, scmsys::block::Number.width, s.blocks[b].number);
        putField(r, kBlocks[b] + scmsys::block::Name.position - 1, scmsys::block::Name.width, s.blocks[b].name);
        putField(r, kBlocks[b] + scmsys::block::Kana.position - 1, scmsys::block::Kana.width, s.blocks[b].kana);
    }
    put(r, InUse, s.inUse);
    put(r, School, s.school);
    put(r, Grade, s.grade);
    put(r, Birth, s.birth);
    put(r, Region, s.region);
    put(r, FedCode, s.fedCode);
    put(r, NewFedCode, s.newFedCode);
    return r;
}

QByteArray swentRecord(const ScmsysEntry& e) {
    using namespace scmsys::entry;
    QByteArray r = blankRecord(scmsys::kEntryLength);
    put(r, Swimmer, e.swimmer);
    put(r, Slot, e.slot);
    put(r, Stroke, e.stroke);
    put(r, Distance, e.distance);
    put(r, Class, e.classNo);
    put(r, Time, e.time);
    put(r, Withdrawn, e.withdrawn);
    return r;
}

QByteArray swteamRecord(const ScmsysTeam& t) {
    using namespace scmsys::team;
    QByteArray r = blankRecord(scmsys::kTeamLength);
    put(r, Number, t.number);
    put(r, Name, t.name);
    put(r, Club, t.club);
    put(r, Member, t.member);
    put(r, School, t.school);
    put(r, Class, t.classNo);
    put(r, Kana, t.kana);
    put(r, Stroke, t.stroke);
    put(r, Distance, t.distance);
    put(r, Sex, t.sex);
    putField(r, 164, 10, t.time);
    return r;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A write that stores fewer bytes than asked counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("ScmsysFiles: cannot write " + path.toStdString());
}

void writeRecords(const QString& path, const QList<QByteArray>& records) {
    QByteArray bytes;
    for (const QByteArray& r : records) bytes += r;
    writeBytes(path, bytes);
}

void writeCsvLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += cp932::encode(line) + "\r\n";
    writeBytes(path, bytes);
}
