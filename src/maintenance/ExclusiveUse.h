#pragma once
// Taking a meet file for one terminal alone (initialising, upgrading, and later backing
// up and restoring it). Every terminal that has the meet open holds a shared lock on the
// lock file beside it; an exclusive open is refused while any does (3045), and while
// another terminal itself holds the file exclusively (3356), and when another terminal
// is in the middle of a write as the file is opened (3006). To the operator they mean
// one of two things: another terminal is maintaining the meet (3356), or has it open in
// ordinary use (3045, 3006).
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

enum class ExclusiveRefusal {
    None,         // not a refusal of the exclusive open
    Maintenance,  // another terminal holds the file exclusively: it is maintaining it
    InUse,        // other terminals have the meet open
};

ExclusiveRefusal exclusiveRefusalOf(int errorNumber);

// "ある端末がこの大会データを保守(初期化など)中です。"
QString maintenanceRefusalText();

// A meet file opened for this job alone, on a connection of its own; the exclusive lock
// goes with the object (or with the process).
class ExclusiveMeetFile {
public:
    // Throws the layer's DbError when the file cannot be had alone.
    ExclusiveMeetFile(const QString& path, bool readOnly);
    ~ExclusiveMeetFile();
    ExclusiveMeetFile(const ExclusiveMeetFile&) = delete;
    ExclusiveMeetFile& operator=(const ExclusiveMeetFile&) = delete;

    Database& db() { return m_db; }
    Workspace& workspace() { return m_ws; }
    // Lets the file go now.
    void release();

private:
    Workspace m_ws;
    Database m_db;
};
