#pragma once
// The names of the files one run writes into a folder, so that no file of the run
// replaces another: names compare without regard to case, as the old platform's file
// system did ("ABC.txt" and "abc.TXT" are one file).
#include <QSet>
#include <QString>

class RunFileNames {
public:
    // True when no file of the run has the name yet.
    bool isFree(const QString& name) const;
    // True, and the name taken, when no file of the run has it yet.
    bool take(const QString& name);
    // The name when no file of the run has it, else the first free of the name with
    // "_2", "_3" … before its extension; taken.
    QString takeNumbered(const QString& name);

private:
    QSet<QString> m_used;
};
