#include "meet/OtherWrites.h"

#include "common/MsgBox.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

QVariantMap storedValues(const Recordset& rs) {
    QVariantMap values;
    for (int i = 0; i < rs.FieldCount(); ++i) values.insert(foldIdentifier(rs.Fields(i).Name()), rs.Fields(i).Value());
    return values;
}

StoredRow readStoredRow(const QString& table, const QString& keyColumn, const QVariant& key) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table) +
                                             QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ?"),
                                         {key}, dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    return storedValues(rs);
}

bool sameStoredValue(const QVariant& a, const QVariant& b) {
    // Texts and whole numbers, as rows mostly hold, compared as themselves (a variant
    // holding one is never Null).
    const int type = a.typeId();
    if (type == b.typeId()) {
        if (type == QMetaType::QString)
            return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
        if (type == QMetaType::Int) return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    }
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

bool storedFieldChanged(const QVariantMap& base, const QVariantMap& now, const QString& field) {
    const QString folded = foldIdentifier(field);
    return !sameStoredValue(now.value(folded), base.value(folded));
}

bool storedRowChanged(const QVariantMap& base, const QVariantMap& now) {
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!sameStoredValue(it.value(), base.value(it.key()))) return true;
    return false;
}

QString otherWriteCell(int row, const QString& caption) {
    return QString::number(row) + QStringLiteral("行目 ") + caption;
}

QString otherWriteDeletedRow(int row) { return QString::number(row) + QStringLiteral("行目（削除されています）"); }

bool askToWriteOverOtherWrites(const QStringList& names) {
    return MsgBox(QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") +
                      names.join(QStringLiteral("、")) +
                      QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？"),
                  vbYesNo + vbExclamation + vbDefaultButton2) == vbYes;
}
