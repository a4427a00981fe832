#pragma once
// The name a file is to be written under, as it was chosen: in a save dialog (where the
// operator may have agreed to replace the file standing there; the dialog service takes
// the name as the operator confirms it), or by a job that names its files itself (at the
// job's first moment, see ChosenFolder). It keeps which file stood under the name when it
// was chosen. This is the one place where a name counts as chosen: a writer is handed the
// name as it was chosen and never takes it again.
//
// A WholeFile written under it replaces that file only. A file that appeared under the
// name after it was chosen (another terminal's printout of the same name) stays, and the
// new file takes the first free one of its other names instead; the writer then tells
// the name it really took.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class ChosenFolder;

class ChosenFileName {
public:
    // The n-th other name (n from 1) of the file, without its folder: the next free name
    // of its kind. An empty text when there is no other name.
    using OtherNames = std::function<QString(int n)>;

    // The name `path`, chosen now. Without `otherNames` the other names put " (2)",
    // " (3)" ... up to " (100)" before the extension: "結果.pdf", "結果 (2).pdf".
    explicit ChosenFileName(const QString& path, OtherNames otherNames = {});

    const QString& path() const { return m_path; }
    // The path of the n-th other name (n from 1) in the same folder; empty when there is
    // no such name.
    QString otherPath(int n) const;
    // True when a file stood under the name when it was chosen and still stands there:
    // the file the operator agreed to replace, which a writer may put its file over.
    bool standsAsChosen() const;

private:
    friend class ChosenFolder;
    // What tells one file from another standing under the same name: the file itself
    // (device and inode) and its last change.
    struct Identity {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 changedSeconds = 0;
        qint64 changedNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> identityOf(const QString& path);
    // The name chosen earlier, when `standing` stood under it (nothing: no file stood there).
    ChosenFileName(const QString& path, OtherNames otherNames, std::optional<Identity> standing);

    QString m_path;
    OtherNames m_otherNames;
    std::optional<Identity> m_standing;  // the file under the name when it was chosen
};
