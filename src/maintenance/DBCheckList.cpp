/*
 * Turns the numbered [DBCHK] keys into a list of tables, checking it along the way. The path
 * overload only supplies a key reader over the file; the other overload does all the parsing. The
 * first missing name sets problem and ends the reading, so tables may then hold just the entries
 * before it, and usable() must be asked first.
 */
#include "maintenance/DBCheckList.h"

#include <QFileInfo>

#include "platform/profile/ProfileFile.h"

namespace {

constexpr int kProfileValueBytes = 255;  // as GetProfileEx reads a value

}  // namespace

// "12.5" is cut to "12" and gives 12; a negative or overflowing number gives 0, so callers can
// loop up to the result.
int dbCheckCount(const QString& value) {
    const QString whole = value.trimmed().section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    const int n = whole.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

DBCheckList readDBCheckList(const std::function<QString(const QString& key)>& readKey) {
    DBCheckList list;
    const int count = dbCheckCount(readKey(QStringLiteral("TableCount")));
    if (count == 0) {
        list.problem = QStringLiteral("DBCheck.iniにテーブルが登録されていません。");
        return list;
    }
    bool ok = false;
    const int old = readKey(QStringLiteral("OldTableCount")).trimmed().toInt(&ok);
    // 0 stays a valid count, while a negative number becomes -1 like a missing one; 40 with a
    // TableCount of 30 becomes 30.
    list.oldTableCount = ok && old >= 0 ? std::min(old, count) : -1;
    for (int n = 1; n <= count; ++n) {
        const QString key = QStringLiteral("Table%1").arg(n);
        ListedTable t;
        t.name = readKey(key + QStringLiteral("Name")).trimmed();
        if (t.name.isEmpty()) {
            list.problem = QStringLiteral("DBCheck.iniの%1番目のテーブル名がありません。").arg(n);
            return list;
        }
        const int columns = dbCheckCount(readKey(key + QStringLiteral("Fieldcount")));
        for (int k = 1; k <= columns; ++k) {
            const QString column = readKey(key + QStringLiteral("FieldName%1").arg(k)).trimmed();
            if (column.isEmpty()) {
                list.problem = QStringLiteral("DBCheck.iniの%1の%2番目の列名がありません。").arg(t.name).arg(k);
                return list;
            }
            t.columns << column;
        }
        t.keepTemplateRows = readKey(key + QStringLiteral("Flg")).trimmed() == QStringLiteral("1");
        // Must follow the column loop, since the cap is the number of columns just read: 9 with 7
        // columns gives 7.
        t.oldCount = std::min(dbCheckCount(readKey(key + QStringLiteral("Oldcount"))), int(t.columns.size()));
        list.tables << t;
    }
    // With a TableCount of 3, a filled Table4Name makes the list unusable, though its three tables
    // stay in it.
    if (!readKey(QStringLiteral("Table%1Name").arg(count + 1)).trimmed().isEmpty())
        list.problem = QStringLiteral("DBCheck.iniが壊れています。TableCountと登録されたテーブルの数が一致しません。");
    return list;
}

DBCheckList readDBCheckList(const QString& iniPath) {
    if (!QFileInfo(iniPath).isFile()) {
        DBCheckList list;
        list.problem = QStringLiteral("DBCheck.iniが見つかりません。");
        return list;
    }
    const profile::Section section(iniPath, QStringLiteral("DBCHK"));
    return readDBCheckList([&section](const QString& key) { return section.value(key, kProfileValueBytes); });
}
