#pragma once
// One sound text file saved the ways other programs and failing media save it, for the
// tests of every import road: each road is given each kind and must either read what
// the file holds (as from the CR LF file) or refuse it naming the file, changing nothing.
//
//   for (const TextFileKind& kind : textFileKinds(lines, true)) { write(kind.bytes); … }
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/text/Cp932.h"
#include "platform/text/TextFileReader.h"

struct TextFileKind {
    QString name;      // "CR alone", "UTF-8" …
    QByteArray bytes;
    bool readable;     // holds the sound file's data: read as the CR LF file is
};

// The kinds of the file of `lines` (CP932 text; the first line its header when
// `header`): CR LF, LF alone, CR alone, no final line end, saved as UTF-8 (with its
// byte-order mark, as editors save it), cut inside its first line, empty, and — for a
// file with a header — its header alone.
inline std::vector<TextFileKind> textFileKinds(const QStringList& lines, bool header) {
    auto joined = [&](const char* end, bool last) {
        QByteArray out;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            out += cp932::encode(lines[i]);
            if (last || i + 1 < lines.size()) out += end;
        }
        return out;
    };
    const QByteArray first = cp932::encode(lines.front());
    // Cut at half of the first line, never between the two bytes of one character: a
    // cut that halves a character is a bad byte, not a short line.
    qsizetype cut = first.size() / 2;
    while (cut > 0 && textfile::firstBadByte(first.left(cut)) >= 0) --cut;
    std::vector<TextFileKind> kinds = {
        {QStringLiteral("CR LF"), joined("\r\n", true), true},
        {QStringLiteral("LF alone"), joined("\n", true), true},
        {QStringLiteral("CR alone"), joined("\r", true), true},
        {QStringLiteral("no final line end"), joined("\r\n", false), true},
        {QStringLiteral("UTF-8"), "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n", false},
        {QStringLiteral("cut inside its first line"), first.left(cut), false},
        {QStringLiteral("empty"), QByteArray(), false},
    };
    if (header) kinds.push_back({QStringLiteral("header alone"), first + "\r\n", false});
    return kinds;
}
