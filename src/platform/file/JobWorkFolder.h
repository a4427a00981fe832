#pragma once
// A folder of one job's work files (an archive being made or read), of its own: two jobs
// on one machine never share a work file, however they are started. It is made fresh in
// a parent folder (the temporary folder) under a stem and a random part
// ("BupRiri-0123456789abcdef"), so the files in it keep their own names; it is marked as
// in use for as long as the object lives (a WritingMark on a mark file beside it,
// "BupRiri-0123456789abcdef.mark") and goes with everything in it when the object goes.
// What a killed job left (a folder whose mark no process holds) is cleared away as a new
// one is made, and by clearLeftovers.
#include <QString>

#include "platform/file/WritingMark.h"

class JobWorkFolder {
public:
    JobWorkFolder(const QString& parent, const QString& stem);
    ~JobWorkFolder();
    JobWorkFolder(const JobWorkFolder&) = delete;
    JobWorkFolder& operator=(const JobWorkFolder&) = delete;

    // False when no folder could be made (the parent cannot be written).
    bool made() const { return !m_path.isEmpty(); }
    const QString& path() const { return m_path; }
    QString filePath(const QString& name) const;

    // Removes the work folders of the stem in the parent that no job uses any more.
    static void clearLeftovers(const QString& parent, const QString& stem);

private:
    QString m_path;
    QString m_markPath;
    WritingMark m_mark;
};
