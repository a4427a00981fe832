#pragma once
// The files of one diskette of an old-system set, written as one: each file goes whole
// to a temporary file beside its place; finish() puts all of them on the medium at once,
// then gives each file its name (in the order they were added) and puts the folders'
// lists of names on the medium. So a file never stands under its name half written, a
// diskette costs one flush of the medium instead of one per file, and when finish()
// returns true every file of the diskette is on it. The temporary files of a write that
// is not finished are removed when the object goes.
#include <QString>
#include <QStringList>

#include <vector>

#include "exchange/OldSetRecord.h"

class OldSetDiskWrite {
public:
    OldSetDiskWrite() = default;
    ~OldSetDiskWrite();
    OldSetDiskWrite(const OldSetDiskWrite&) = delete;
    OldSetDiskWrite& operator=(const OldSetDiskWrite&) = delete;

    // Writes the records (record 1 first) to a temporary file beside `path`; a path added
    // again replaces its earlier file. False with the reason in `error`.
    bool add(const QString& path, const std::vector<OldRecord>& records, QString* error);
    // Puts every added file on the medium under its name; the records whose texts had a
    // character CP932 lacks are then named to the operator. Nothing is left to finish
    // afterwards. False with the reason in `error` (the files not yet named are removed).
    bool finish(QString* error);
    // Whether files wait for finish().
    bool pending() const { return !m_files.empty(); }

private:
    struct Pending {
        QString path;       // the file's name
        QString temporary;  // where its records wait
        QStringList unheld; // the described records CP932 lacks a character of
    };
    void discard();

    std::vector<Pending> m_files;
};

// One file written alone as a diskette write of its own (through a temporary file in the
// same folder, renamed into place once on the medium). False with the reason in `error`.
bool writeOldSetFile(const QString& path, const std::vector<OldRecord>& records, QString* error);
