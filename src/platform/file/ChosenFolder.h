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
#include <QStringList>

#include <functional>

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

    // For a job whose peer reads only fixed names, which asks before it replaces a file
    // that appeared since: the files `wanted` picks that appeared since the job's first
    // moment, by name, each remembered as it stands now.
    QStringList listAppeared(const std::function<bool(const QString&)>& wanted);
    // The operator agreed to replace the files the last listAppeared() named: each counts
    // as found, as it stood when it was listed. A file that changed after it was listed is
    // not the one agreed to, and has still appeared since.
    void agreeToListed();
    // The file that stands under the name now counts as found: the job wrote it itself.
    void keepAsFound(const QString& fileName);

private:
    QString m_path;
    QHash<QString, ChosenFileName::Identity> m_standing;  // by the file's name as it stands
    QSet<QString> m_held;                                 // the names held, case folded
    QHash<QString, ChosenFileName::Identity> m_listed;    // the files the last listAppeared() named
};
