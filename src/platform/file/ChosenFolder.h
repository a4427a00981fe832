#pragma once
// The folder a job writes its files into, as it stood at the job's first moment: every
// name the job takes in it counts as chosen then (see ChosenFileName). A file that stood
// under a name at that moment is the one the job may replace; a file that appeared under
// it later (another terminal's run of the same job) is kept, and the job's file takes
// another name, which the job tells. A job that names its files itself makes its
// ChosenFolder as it starts, before it reads anything it writes.
#include <QHash>
#include <QSet>
#include <QString>

#include "platform/file/ChosenFileName.h"

class ChosenFolder {
public:
    // The folder as it stands now.
    explicit ChosenFolder(const QString& path);

    const QString& path() const { return m_path; }
    // True when a file (not a folder) of that name stood in the folder at the job's first
    // moment, or the job has taken the name since. Names compare without regard to letter case, as the
    // old platform did.
    bool holds(const QString& fileName) const;
    // The file of that name in the folder, as chosen at the job's first moment; the job
    // takes the name. otherNames as ChosenFileName has them.
    ChosenFileName take(const QString& fileName, ChosenFileName::OtherNames otherNames = {});
    // True when a file stands under that name now that is not the one that stood under it
    // at the job's first moment: it appeared later (another terminal's run of a job). A
    // job whose peer reads only fixed names asks before it replaces such a file.
    bool appearedSince(const QString& fileName) const;
    // The name of the file that stood in the folder at the job's first moment under
    // `fileName` in another letter case (the one a job that writes the name replaces, as
    // the old platform did); `fileName` itself when none stood there, or one stood under
    // exactly that name.
    QString standingName(const QString& fileName) const;

private:
    QString m_path;
    QHash<QString, ChosenFileName::Identity> m_standing;  // by the file's name as it stands
    QSet<QString> m_held;                                 // the names held, case folded
};
