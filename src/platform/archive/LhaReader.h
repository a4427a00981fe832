#pragma once
// Reading LHA archives, with Debian's liblhasa: one member given back whole, its bytes
// checked against the length and CRC-16 its header records.
#include <QString>
#include <functional>

#include "platform/archive/LhaResult.h"

namespace lha {

// Extracts the member named `memberName` (letter case ignored) of `archive` into
// `target`: written under a temporary name beside it and given its name only when the
// member's bytes are whole and their CRC is right, so that a damaged archive leaves no
// file behind. `eachBlock` is called after every block of at most 1 MiB.
Result extractMember(const QString& archive, const QString& memberName, const QString& target,
                     const std::function<void()>& eachBlock = {});

}  // namespace lha
