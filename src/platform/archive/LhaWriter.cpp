/*
 * Writes an LHA archive of one member in a single pass over the source. The header stands before
 * the data but holds the packed size and the CRC, known only at the end, so writeArchive first
 * writes a header with zeros there, streams the blocks through the CRC and the sink, then seeks
 * back and writes the header again. The second must have the first's length, which it has because
 * that length depends on the name alone.
 */
#include "platform/archive/LhaWriter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/archive/Lh5Encoder.h"
#include "platform/archive/LhaCrc.h"
#include "platform/text/Cp932.h"

namespace lha {

namespace {

constexpr qint64 kBlockBytes = 1 << 20;
// 4,294,967,295 bytes, one short of 4 GiB. It bounds the packed size as well as the source's.
constexpr qint64 kLargestMember = std::numeric_limits<quint32>::max();
constexpr char kEndOfArchive = '\0';
constexpr char kMsDosAttribute = 0x20;  // "archive", as the DOS archivers set it
constexpr char kOsId = 'M';             // written for MS-DOS and Windows
constexpr char kCommonHeader = 0x00;    // extended header: the header's own CRC
constexpr char kFileNameHeader = 0x01;  // extended header: the member's name

// Low byte first: 0x1234 is appended as 34 12.
void putWord(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void putLong(QByteArray& out, quint32 v) {
    for (int shift = 0; shift < 32; shift += 8) out.append(char((v >> shift) & 0xFF));
}

void setWord(QByteArray& out, qsizetype at, quint16 v) {
    out[at] = char(v & 0xFF);
    out[at + 1] = char(v >> 8);
}

QString systemText(const QFileDevice& file) { return file.fileName() + QStringLiteral(": ") + file.errorString(); }

}  // namespace

QByteArray methodName(Method method) { return method == Method::Stored ? QByteArray("-lh0-") : QByteArray("-lh5-"); }

QByteArray levelTwoHeader(Method method, quint32 packedSize, quint32 originalSize, quint32 unixTime, quint16 crc,
                          const QByteArray& name) {
    QByteArray h;
    putWord(h, 0);  // the header's length, below
    h.append(methodName(method));
    putLong(h, packedSize);
    putLong(h, originalSize);
    putLong(h, unixTime);
    h.append(kMsDosAttribute);
    h.append(char(2));  // header level
    putWord(h, crc);
    h.append(kOsId);
    // Extended headers: each is its length (type, data and the next length), then its
    // type and data; a length of 0 ends them.
    putWord(h, 5);
    h.append(kCommonHeader);
    const qsizetype crcAt = h.size();
    putWord(h, 0);
    // The 3 is the type byte and the two of the next length: a name of 8 bytes gives 11.
    putWord(h, quint16(3 + name.size()));
    h.append(kFileNameHeader);
    h.append(name);
    putWord(h, 0);
    // The header is 34 bytes and the name: a name of 222 bytes makes 256, whose low byte is zero,
    // so it becomes 257.
    if ((h.size() & 0xFF) == 0) h.append(char(0));
    setWord(h, 0, quint16(h.size()));
    // The CRC comes last, over the padding and the final length, while its own field still holds
    // zeros.
    setWord(h, crcAt, crc16(0, h.constData(), h.size()));
    return h;
}

Result writeArchive(const QString& archive, const QString& source, const QString& memberName, Method method,
                    const std::function<void()>& eachBlock) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return Result::failed(Result::SourceUnreadable, systemText(in));
    const qint64 size = in.size();
    if (size > kLargestMember) return Result::failed(Result::TooLarge, source);
    const QByteArray name = cp932::encode(memberName);
    // A time before 1970 becomes 0 instead of wrapping to a late date.
    const quint32 time = quint32(qMax<qint64>(0, QFileInfo(source).lastModified().toSecsSinceEpoch()));

    // A work file: written beside the archive and renamed over it when whole, not synced
    // to the disk (what is made of it is).
    const QString temp = archive + QStringLiteral(".part");
    QFile out(temp);
    // Each early return below removes the work file here. The Result's text is built before the
    // guard runs, so it still gives the error of the failed step.
    auto removeTemp = qScopeGuard([&out] {
        if (out.isOpen()) out.close();
        out.remove();
    });
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Result::failed(Result::TargetUnwritable, systemText(out));
    if (out.write(levelTwoHeader(method, 0, quint32(size), time, 0, name)) < 0)
        return Result::failed(Result::TargetUnwritable, systemText(out));
    const qint64 dataStart = out.pos();

    // A short write counts as a failure. Both methods write through this.
    const auto sink = [&out](const char* data, qsizetype n) { return out.write(data, n) == n; };
    std::unique_ptr<Lh5Encoder> encoder;
    if (method == Method::Compressed) encoder = std::make_unique<Lh5Encoder>(sink);
    QByteArray block(int(kBlockBytes), Qt::Uninitialized);
    quint16 crc = 0;
    qint64 read = 0;
    for (;;) {
        const qint64 n = in.read(block.data(), kBlockBytes);
        if (n < 0) return Result::failed(Result::SourceUnreadable, systemText(in));
        if (n == 0) break;
        read += n;
        crc = crc16(crc, block.constData(), n);
        const bool written = encoder ? encoder->write(block.constData(), n) : sink(block.constData(), n);
        if (!written) return Result::failed(Result::TargetUnwritable, systemText(out));
        if (eachBlock) eachBlock();
    }
    // The header carries the size taken before reading, so a source that grew or shrank meanwhile
    // is refused.
    if (read != size) return Result::failed(Result::SourceUnreadable, source + QStringLiteral(": 読み込み中に大きさが変わりました。"));
    // Finished before the position is read, so that what finish() writes counts in the packed
    // size.
    if (encoder && !encoder->finish()) return Result::failed(Result::TargetUnwritable, systemText(out));
    const qint64 packed = out.pos() - dataStart;
    if (packed > kLargestMember) return Result::failed(Result::TooLarge, source);
    // The end byte goes in while the position is still behind the data. The flush brings out a
    // failure of buffered writes before the rename.
    if (out.write(&kEndOfArchive, 1) != 1 || !out.seek(0) ||
        out.write(levelTwoHeader(method, quint32(packed), quint32(size), time, crc, name)) < 0 || !out.flush())
        return Result::failed(Result::TargetUnwritable, systemText(out));
    out.close();
    // On POSIX systems this replaces an existing archive in one step, where QFile::rename would
    // refuse.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(archive).constData()) != 0)
        return Result::failed(Result::TargetUnwritable, archive + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    removeTemp.dismiss();
    return Result{};
}

}  // namespace lha
