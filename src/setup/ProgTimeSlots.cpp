/*
 * Maps a slot number to three files in the program folder and converts between their bytes and the
 * identifier and grid rows. A save goes from text lines through TextLineWriter to bytes and then
 * into three WholeFile objects, which are committed only after each one has been opened, written
 * and flushed. For loading, gridFileProblem has to be asked before gridRows, because gridRows
 * splits whatever lines it is given without looking at the state of the file.
 */
#include "setup/ProgTimeSlots.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <memory>

#include "common/Cp932.h"
#include "common/ProgramFolder.h"
#include "common/UnheldCharacterNotice.h"
#include "platform/file/WholeFile.h"
#include "platform/text/TextFieldWriter.h"

namespace progtime {

namespace {

const char* fileSuffix(SlotFile file) {
    switch (file) {
    case SlotFile::Name: return "_FileName.txt";
    case SlotFile::Event: return "_Event.txt";
    case SlotFile::Start: return "_Start.txt";
    }
    return "";
}

// The lines of a grid file: one a row, its cells made safe.
QStringList gridLines(const GridRows& rows) {
    QStringList lines;
    for (const QStringList& row : rows) lines << textfield::joined(row);
    return lines;
}

// The name file's one line: the identifier as one quoted field.
QString nameLine(const QString& identifier) { return textfield::safe(identifier, textfield::Rule::Quoted); }

}  // namespace

QString slotFileName(int slot, SlotFile file) {
    return QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')) + QString::fromLatin1(fileSuffix(file));
}

QString slotFilePath(int slot, SlotFile file) { return QDir(gsAppPath).filePath(slotFileName(slot, file)); }

bool slotExists(int slot) { return QFile::exists(slotFilePath(slot, SlotFile::Name)); }

QByteArray slotNameBytes(const QString& identifier) { return TextLineWriter().line(nameLine(identifier)); }

QString parseSlotName(const textfile::TextFile& file) {
    // A file without lines is treated as one empty line, which has no opening quote and so gives
    // an empty identifier.
    const QString line = file.lines.empty() ? QString() : file.lines.front().text;
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('"'))) return line.section(QLatin1Char(','), 0, 0).trimmed();
    // A quoted field: runs to the last quote of the line; a doubled quote is one quote,
    // and a lone one (written by an older save) stays as it stands.
    QString inner = trimmed.mid(1);
    // The search runs from the end so that quotes inside the identifier survive: "A""B" loses its
    // outer quotes and the pair left inside becomes one, giving A"B. Without a closing quote the
    // rest of the line is taken.
    const qsizetype close = inner.lastIndexOf(QLatin1Char('"'));
    if (close >= 0) inner.truncate(close);
    return inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString readSlotName(int slot) { return parseSlotName(textfile::readTextFile(slotFilePath(slot, SlotFile::Name))); }

QString slotListEntry(int slot) {
    return QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')) + QStringLiteral("：") +
           (slotExists(slot) ? readSlotName(slot) : QString());
}

QByteArray gridFileBytes(const GridRows& rows) { return TextLineWriter().lines(gridLines(rows)); }

GridRows gridRows(const textfile::TextFile& file) {
    GridRows rows;
    // Empty parts are kept, so a line of two commas gives three empty cells and each later cell
    // stays in its own column.
    for (const textfile::Line& line : file.lines) rows.push_back(line.text.split(QLatin1Char(',')));
    return rows;
}

QString gridFileProblem(const textfile::TextFile& file) {
    // State and encoding are tested before the line count, so that a file that failed to read gets
    // its own message and not the one for missing data.
    if (file.state != textfile::FileState::Read) return QStringLiteral("ファイルの読み込みに失敗しました。処理を中断します。");
    if (file.refused()) return textfile::encodingFaultMessage(file);
    if (file.lines.empty()) return textfile::noDataMessage(file.fileName());
    return QString();
}

QStringList writeSlot(int slot, const QString& identifier, const GridRows& eventRows, const GridRows& startRows) {
    struct Pending {
        SlotFile kind;
        QStringList lines;
        QByteArray bytes;
        std::unique_ptr<WholeFile> file;
    };
    std::vector<Pending> pending;
    pending.push_back({SlotFile::Name, {nameLine(identifier)}, {}, nullptr});
    pending.push_back({SlotFile::Event, gridLines(eventRows), {}, nullptr});
    pending.push_back({SlotFile::Start, gridLines(startRows), {}, nullptr});
    QStringList changed;
    // The bytes of all three files are made before the first file is opened. The notes on changed
    // characters are collected under each file's name and passed on only when the save succeeded.
    for (Pending& p : pending) {
        TextLineWriter writer;
        p.bytes = writer.lines(p.lines);
        changed << UnheldCharacterNotice::describe(slotFileName(slot, p.kind), writer);
    }

    QStringList failed;
    for (Pending& p : pending) {
        p.file = std::make_unique<WholeFile>(slotFilePath(slot, p.kind));
        // A file's first failing step skips its remaining steps, but the loop goes on to the next
        // file, so the returned list names each file that could not be written.
        if (!p.file->open() || !p.file->write(p.bytes) || !p.file->flush()) failed << slotFileName(slot, p.kind);
    }
    if (!failed.isEmpty()) {
        // One file could not be written: the slot keeps its old files, all three.
        for (Pending& p : pending) p.file->cancel();
        return failed;
    }
    for (Pending& p : pending)
        if (!p.file->commit()) failed << slotFileName(slot, p.kind);
    if (failed.isEmpty()) {
        UnheldCharacterNotice notice;
        UnheldCharacterNotice::note(changed);
    }
    return failed;
}

}  // namespace progtime
