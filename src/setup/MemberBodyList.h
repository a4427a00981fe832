#pragma once
// The member-body lists of the program folder, OLDNO.txt (the old numbering) and
// NEWNO.txt (the new one): CP932 text, one member body a line, the first two
// characters its number in digits and the rest of the line its name. A line
// wholly in double quotes loses them; blank lines are skipped. A comma is part
// of the name.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

struct MemberBody {
    qint16 number = 0;  // 00 to 99
    QString name;       // trimmed of spaces
};

struct MemberBodyListResult {
    std::vector<MemberBody> bodies;
    QString error;  // "" when every line was read; else which line and why
    bool ok() const { return error.isEmpty(); }
};

// The file of a numbering: 1 OLDNO.txt, otherwise NEWNO.txt.
QString memberBodyFileName(int numbering);

// Reads the lines of a list (fileName names it in the error).
MemberBodyListResult parseMemberBodyList(const QByteArray& cp932Text, const QString& fileName);

// Reads the list of a numbering from the program folder.
MemberBodyListResult readMemberBodyList(int numbering);
