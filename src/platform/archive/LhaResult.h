#pragma once
// What a step of the LHA layer gives: done, or why not.
#include <QString>

namespace lha {

struct Result {
    enum Code {
        Ok,
        SourceUnreadable,  // the file to pack, or the archive to read, cannot be read
        TargetUnwritable,  // the archive, or the file to extract, cannot be written whole
        TooLarge,          // a member of 4 GiB or more: the header's sizes are 32-bit
        NotArchive,        // no LHA header where the archive begins
        NoMember,          // the archive holds no member of that name
        Damaged,           // the member's bytes do not decode to its length and CRC
    };
    Code code = Ok;
    QString detail;  // the file and the system's reason, for the operator

    bool ok() const { return code == Ok; }
    static Result failed(Code code, const QString& detail) { return Result{code, detail}; }
};

}  // namespace lha
