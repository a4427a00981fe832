#pragma once
// Text files that other systems read are written in CP932, which lacks some characters
// that names carry (𠮷 of some surnames, emoji …). Such a character is written as "?"
// and the file keeps its layout; the operator is told which lines were changed.
//
// A notice collects the changed lines of the text files written while it is open. The
// writers open one of their own; a screen that writes several files in one run opens
// one around the run, and the writers' notices feed it. When the outermost notice
// closes, one box lists every changed line (nothing is shown when none was changed).
#include <QString>
#include <QStringList>

class TextLineWriter;

class UnheldCharacterNotice {
public:
    UnheldCharacterNotice();
    ~UnheldCharacterNotice();
    UnheldCharacterNotice(const UnheldCharacterNotice&) = delete;
    UnheldCharacterNotice& operator=(const UnheldCharacterNotice&) = delete;

    // How the box names line `number` (the first is 1) of the file `fileName` when CP932
    // cannot hold a character of it: the file's name, the line number and each
    // comma-separated value of the line that holds such a character; "" when CP932
    // holds the whole line.
    static QString describe(const QString& fileName, qint64 number, const QString& line);
    // The lines of the file `fileName` written through `lines` that CP932 could not hold
    // whole, each described as above.
    static QStringList describe(const QString& fileName, const TextLineWriter& lines);
    // The described lines of a file that was written, noted in the outermost open
    // notice; nothing when no notice is open.
    static void note(const QStringList& changed);

    // What the box says of the changed lines; "" when there are none.
    static QString message(const QStringList& changed);

    // The changed lines noted so far in the outermost open notice.
    QStringList changed() const;

private:
    bool m_outermost = false;
    QStringList m_changed;
};
