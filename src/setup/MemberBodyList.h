#pragma once
// The member-body lists of the program folder, OLDNO.txt (the old numbering) and
// NEWNO.txt (the new one): CP932 text, one member body a line (any line end), the first two
// characters its number in digits and the rest of the line its name. A line
// wholly in double quotes loses them; blank lines are skipped. A comma is part
// of the name.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

#include "platform/text/TextFileReader.h"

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

// Reads the lines of a list (its file's name named in the error). A list without a
// member body, in another encoding or with a line that is not a member body is
// refused whole: it would empty or garble the member bodies it replaces.
MemberBodyListResult parseMemberBodyList(const textfile::TextFile& file);

// Reads the list of a numbering from the program folder. A list that is missing, cannot
// be read or is refused is named with the folder it is looked for in.
MemberBodyListResult readMemberBodyList(int numbering);
