#include "setup/MemberBodyList.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include "common/Cp932.h"
#include "common/ProgramFolder.h"

QString memberBodyFileName(int numbering) {
    return numbering == 1 ? QStringLiteral("OLDNO.txt") : QStringLiteral("NEWNO.txt");
}

MemberBodyListResult parseMemberBodyList(const QByteArray& cp932Text, const QString& fileName) {
    MemberBodyListResult result;
    const QString text = cp932::decode(cp932Text);
    QSet<qint16> seen;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        if (line.size() >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
            line = line.mid(1, line.size() - 2);
        const auto fail = [&](const QString& why) {
            result.error = QStringLiteral("%1 %2行目: %3 「%4」").arg(fileName).arg(i + 1).arg(why, lines[i].trimmed());
            result.bodies.clear();
        };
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
    return result;
}

MemberBodyListResult readMemberBodyList(int numbering) {
    const QString fileName = memberBodyFileName(numbering);
    QFile file(QDir(gsAppPath).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        MemberBodyListResult result;
        result.error = QStringLiteral("%1 を読み込めません。").arg(fileName);
        return result;
    }
    return parseMemberBodyList(file.readAll(), fileName);
}
