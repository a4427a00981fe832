#include "platform/archive/LhaReader.h"

#include <QFile>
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

QString memberText(const char* name) { return name ? cp932::decode(QByteArray(name)) : QString(); }

}  // namespace

Result extractMember(const QString& archive, const QString& memberName, const QString& target,
                     const std::function<void()>& eachBlock) {
    QFile probe(archive);
    if (!probe.open(QIODevice::ReadOnly))
        return Result::failed(Result::SourceUnreadable, archive + QStringLiteral(": ") + probe.errorString());
    probe.close();
    QByteArray path = QFile::encodeName(archive);
    std::unique_ptr<LHAInputStream, StreamFree> stream(lha_input_stream_from(path.data()));
    if (!stream) return Result::failed(Result::SourceUnreadable, archive);
    std::unique_ptr<LHAReader, ReaderFree> reader(lha_reader_new(stream.get()));
    if (!reader) return Result::failed(Result::SourceUnreadable, archive);

    LHAFileHeader* header = lha_reader_next_file(reader.get());
    if (!header) return Result::failed(Result::NotArchive, archive);
    while (header && memberText(header->filename).compare(memberName, Qt::CaseInsensitive) != 0)
        header = lha_reader_next_file(reader.get());
    if (!header) return Result::failed(Result::NoMember, archive + QStringLiteral(": ") + memberName);

    WholeFile out(target);
    if (!out.open())
        return Result::failed(Result::TargetUnwritable, target + QStringLiteral(": ") + out.errorString());
    QByteArray block(int(kBlockBytes), Qt::Uninitialized);
    quint16 crc = 0;
    quint64 total = 0;
    for (;;) {
        const size_t n = lha_reader_read(reader.get(), block.data(), kBlockBytes);
        if (n == 0) break;
        total += n;
        crc = crc16(crc, block.constData(), qsizetype(n));
        if (!out.write(block.constData(), qint64(n)))
            return Result::failed(Result::TargetUnwritable, target + QStringLiteral(": ") + out.errorString());
        if (eachBlock) eachBlock();
    }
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
