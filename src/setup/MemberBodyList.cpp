/*
 * Turns a numbering into its numbered member bodies in two steps: readMemberBodyList picks and
 * reads the file and words the file-level failures, then parseMemberBodyList checks the text line
 * by line. Both tell failure by the error text alone. The parser stops at the first bad line, so a
 * result holds either the whole list or none of it.
 */
#include "setup/MemberBodyList.h"

#include <QDir>
#include <QSet>

#include "common/ProgramFolder.h"

QString memberBodyFileName(int numbering) {
    return numbering == 1 ? QStringLiteral("OLDNO.txt") : QStringLiteral("NEWNO.txt");
}

MemberBodyListResult parseMemberBodyList(const textfile::TextFile& file) {
    MemberBodyListResult result;
    const QString fileName = file.fileName();
    if (file.refused()) {
        result.error = textfile::encodingFaultMessage(file);
        return result;
    }
    QSet<qint16> seen;
    for (const textfile::Line& read : file.lines) {
        QString line = read.text.trimmed();
        if (line.isEmpty()) continue;
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one. The line "05ABC" in quotes becomes 05ABC, which gives number 5 and name ABC.
        if (line.size() >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
            line = line.mid(1, line.size() - 2);
        // Quotes the line as it was read, before its double quotes were removed, and drops the
        // bodies collected so far.
        const auto fail = [&](const QString& why) {
            result.error = QStringLiteral("%1 %2行目: %3 「%4」").arg(fileName).arg(read.number).arg(why, read.text.trimmed());
            result.bodies.clear();
        };
        if (read.badByte >= 0) {
            fail(textfile::badByteText(read.badByte) + QStringLiteral("。"));
            return result;
        }
        // Plain ASCII digits only: QChar::isDigit would also let full-width digits through. Two of
        // them keep the number within 0 to 99.
        const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        if (line.size() < 2 || !isDigit(line[0]) || !isDigit(line[1])) {
            fail(QStringLiteral("先頭の２文字が番号ではありません。"));
            return result;
        }
        const qint16 number = static_cast<qint16>(line.left(2).toInt());
        const QString name = line.mid(2).trimmed();
        if (name.isEmpty()) {
            fail(QStringLiteral("名称がありません。"));
            return result;
        }
        if (seen.contains(number)) {
            fail(QStringLiteral("番号が重複しています。"));
            return result;
        }
        seen.insert(number);
        result.bodies.push_back({number, name});
    }
    // A file with nothing but blank lines gets here without an error.
    if (result.bodies.empty()) result.error = textfile::noDataMessage(fileName);
    return result;
}

MemberBodyListResult readMemberBodyList(int numbering) {
    const QString fileName = memberBodyFileName(numbering);
    const textfile::TextFile file = textfile::readTextFile(QDir(gsAppPath).filePath(fileName));
    MemberBodyListResult result;
    switch (file.state) {
    case textfile::FileState::Read:
        result = parseMemberBodyList(file);
        break;
    case textfile::FileState::Missing:
        result.error = QStringLiteral("%1 が見つかりません。").arg(fileName);
        break;
    case textfile::FileState::Unreadable:
        result.error = QStringLiteral("%1 を読み込めません。").arg(fileName);
        break;
    }
    // Where the list is looked for: the operator puts it there.
    if (!result.ok()) result.error += QStringLiteral("\r\nフォルダ：") + QDir::toNativeSeparators(gsAppPath);
    return result;
}
