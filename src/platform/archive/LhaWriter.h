#pragma once
// Our own LHA archiver: an archive of one member behind a level-2 header, its bytes
// stored as they are (-lh0-) or compressed (-lh5-), ending with the end-of-archive
// byte. The archives open in the lha and lhasa tools.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/archive/LhaResult.h"

namespace lha {

enum class Method { Stored, Compressed };

// The method's five-character name in the header: "-lh0-" or "-lh5-".
QByteArray methodName(Method method);

// The level-2 header of a member: its method, sizes, time (Unix seconds), CRC-16 and
// name (the bytes as the archive keeps them). A header whose length would end in a
// zero byte gets one byte of padding, as the common archivers write it.
QByteArray levelTwoHeader(Method method, quint32 packedSize, quint32 originalSize, quint32 unixTime, quint16 crc,
                          const QByteArray& name);

// Writes `archive` holding the file `source` as `memberName` (CP932 in the header).
// Read and written a block of at most 1 MiB at a time, with `eachBlock` called after
// every block (the caller's window repaints). The archive is written under a temporary
// name beside it and takes its name only when whole, so that an earlier archive of
// that name is kept until then and a failure leaves none half-written. The archive is
// a work file: it is not synced to the disk.
Result writeArchive(const QString& archive, const QString& source, const QString& memberName, Method method,
                    const std::function<void()>& eachBlock = {});

}  // namespace lha
