#pragma once
// Where a job writes a set of files under the fixed names its reader looks for (the
// old-system set; a backup set, which the restore reads through BupRiri.INI): no file of
// the set ever takes another name, so a set another terminal wrote there cannot be kept
// beside this one, and the job asks before it replaces it.
//
// The folders count as found at one moment (find): the folder dialog's OK, or the job's
// confirmation where no dialog chose the folder. A file of the set that appeared in them
// since (another terminal's run) is replaced or removed only after a question naming it
// (replaceAgreed): No, and the job writes nothing more; Yes, and exactly the files the
// question named count as found, each as it stood when it was named. A file that appears
// or changes after the question is asked about in turn. A file the job wrote itself
// counts as found.
//
// Where the files make one set (a backup set, which its information file names), the
// question also names the set they make (the line `nameSet` gives for the folder), and a
// job that puts its set in place whole looks at the folder, and asks, apart: it lists what
// appeared (listAppeared) while no other job can change the set, and asks
// (askAboutListed) once it lets others go on; it then writes under the fixed names with
// writeAsFound, which never asks.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

#include "platform/file/ChosenFolder.h"

class FixedNameTarget {
public:
    // `root`: the folder the question names files from; `word`: the job's word for where
    // it writes ("出力先", "バックアップ先"); `isSetFile`: whether a file name is one of
    // the set's; `title`: the question's title; `nameSet`: the line naming the set that
    // stands in a folder ("" when none), for a target whose files make one set.
    FixedNameTarget(QString root, QString word, std::function<bool(const QString&)> isSetFile, QString title,
                    std::function<QString(const QString& folder)> nameSet = {});

    const QString& root() const { return m_root; }
    // The folders as they stand now count as found (a folder found before, anew).
    void find(const QStringList& folders);
    // Whether any folder has been found.
    bool found() const { return !m_found.empty(); }

    // Whether the file of the folder may be replaced or removed without a question: it
    // stood there when the folder was found, the operator agreed to it, or this job
    // wrote it. A folder not found yet counts as found now.
    bool mayReplace(const QString& folder, const QString& fileName);
    // Asks about the files of the set in `folders` that appeared since they were found,
    // naming them from the root (nothing asked when there are none); false on No.
    bool replaceAgreed(const QStringList& folders);
    // The files of the set in `folders` that appeared since they were found, named from
    // the root, each remembered as it stands now, with the sets they make: what the next
    // askAboutListed() asks about.
    QStringList listAppeared(const QStringList& folders);
    // One question about what the last listAppeared() found (nothing asked when it found
    // nothing): Yes, and each of those files counts as found as it stood when listed;
    // false on No.
    bool askAboutListed();

    enum class Write {
        Written,   // the file stands under its fixed name
        Declined,  // the operator would not replace a file that appeared there
        Failed,    // the writer failed for another reason
    };
    // Writes a file of the set into the folder under its fixed name (the one that stood
    // there in another letter case, as found): hands `writeUnder` the name, which takes
    // no other name and replaces only the file found there. When a file of the set
    // appeared under it since, that write fails, and the question names it with the
    // other files of the set that appeared in the folder (replaceAgreed); Yes writes
    // again.
    Write write(const QString& folder, const QString& fileName,
                const std::function<bool(const ChosenFileName& name)>& writeUnder);
    // Writes as write() does, but never asks: Failed also when a file of the set appeared
    // under the name since (then *appeared is set).
    Write writeAsFound(const QString& folder, const QString& fileName,
                       const std::function<bool(const ChosenFileName& name)>& writeUnder, bool* appeared = nullptr);

private:
    ChosenFolder& folderOf(const QString& folder);

    QString m_root;
    QString m_word;
    std::function<bool(const QString&)> m_isSetFile;
    QString m_title;
    std::function<QString(const QString& folder)> m_nameSet;
    std::map<QString, ChosenFolder> m_found;  // each folder of the set as found, by its clean path
    QStringList m_listedIn;                   // the folders where the last listAppeared() found files
    QString m_question;                       // what askAboutListed() asks; "" when nothing appeared
};
