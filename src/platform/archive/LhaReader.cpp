/*
 * Finds one member of an LHA archive by name and copies or decodes it block by block into a
 * WholeFile, keeping a running length and CRC. Only when both agree with the member's header is
 * the output committed; otherwise the Result tells which step failed.
 */
#include "platform/archive/LhaReader.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <lhasa.h>

#include "platform/archive/LhaCrc.h"
#include "platform/file/WholeFile.h"
#include "platform/text/Cp932.h"

namespace lha {

namespace {

constexpr size_t kBlockBytes = 1 << 20;

struct StreamFree {
    void operator()(LHAInputStream* s) const { lha_input_stream_free(s); }
};
struct ReaderFree {
    void operator()(LHAReader* r) const { lha_reader_free(r); }
};
struct FileClose {
    void operator()(FILE* f) const { std::fclose(f); }
};

// A header without a name compares as empty text, so it can match only an empty memberName.
QString memberText(const char* name) { return name ? cp932::decode(QByteArray(name)) : QString(); }

}  // namespace

Result extractMember(const QString& archive, const QString& memberName, const QString& target,
                     const std::function<void()>& eachBlock) {
    // Opened through QFile first for its error text, which the failure reports.
    QFile probe(archive);
    if (!probe.open(QIODevice::ReadOnly))
        return Result::failed(Result::SourceUnreadable, archive + QStringLiteral(": ") + probe.errorString());
    probe.close();
    // The file is ours, so that a stored member's bytes can be read where liblhasa left
    // off after its header.
    std::unique_ptr<FILE, FileClose> file(std::fopen(QFile::encodeName(archive).constData(), "rb"));
    if (!file) return Result::failed(Result::SourceUnreadable, archive);
    // The reader, the stream and the file are released in the reverse of this order, so none
    // outlives what it reads from.
    std::unique_ptr<LHAInputStream, StreamFree> stream(lha_input_stream_from_FILE(file.get()));
    if (!stream) return Result::failed(Result::SourceUnreadable, archive);
    std::unique_ptr<LHAReader, ReaderFree> reader(lha_reader_new(stream.get()));
    if (!reader) return Result::failed(Result::SourceUnreadable, archive);

    LHAFileHeader* header = lha_reader_next_file(reader.get());
    // No first header counts as not being an archive, while running out of headers in the search
    // below means the member is missing.
    if (!header) return Result::failed(Result::NotArchive, archive);
    while (header && memberText(header->filename).compare(memberName, Qt::CaseInsensitive) != 0)
        header = lha_reader_next_file(reader.get());
    if (!header) return Result::failed(Result::NoMember, archive + QStringLiteral(": ") + memberName);

    // A stored member is its own bytes: they are copied as they lie, and checked here
    // alone (liblhasa would compute their CRC a second time, a byte at a time). A
    // compressed one is decoded by liblhasa.
    const bool stored = std::strcmp(header->compress_method, "-lh0-") == 0;
    quint64 total = 0;
    const auto read = [&](char* into, size_t most) -> size_t {
        if (!stored) return lha_reader_read(reader.get(), into, most);
        // total limits the read to what is left of this member, as the next header follows
        // directly in the file. At the end the limit is 0, so fread returns 0 and the loop stops.
        return std::fread(into, 1, std::min(most, size_t(header->compressed_length - total)), file.get());
    };

    WholeFile out(target);
    if (!out.open())
        return Result::failed(Result::TargetUnwritable, target + QStringLiteral(": ") + out.errorString());
    QByteArray block(int(kBlockBytes), Qt::Uninitialized);
    quint16 crc = 0;
    for (;;) {
        const size_t n = read(block.data(), kBlockBytes);
        // The end of the data and a failed read both give 0; a member cut short is caught by the
        // length check after the loop.
        if (n == 0) break;
        total += n;
        crc = crc16(crc, block.constData(), qsizetype(n));
        if (!out.write(block.constData(), qint64(n)))
            return Result::failed(Result::TargetUnwritable, target + QStringLiteral(": ") + out.errorString());
        // The default is an empty function, and calling that would throw.
        if (eachBlock) eachBlock();
    }
    // Both values are of the original bytes, after decoding, so the check is the same for stored
    // and compressed members.
    if (total != header->length || crc != header->crc) {
        out.cancel();
        return Result::failed(Result::Damaged, QStringLiteral("%1: %2 (%3 / %4 bytes, CRC %5 / %6)")
                                                   .arg(archive, memberName)
                                                   .arg(total)
                                                   .arg(quint64(header->length))
                                                   .arg(crc, 4, 16, QLatin1Char('0'))
                                                   .arg(header->crc, 4, 16, QLatin1Char('0')));
    }
    if (!out.commit()) return Result::failed(Result::TargetUnwritable, target + QStringLiteral(": ") + out.errorString());
    return Result{};
}

}  // namespace lha
