/*
 * Decides whether two stored values differ, and words the rows and the question a save shows when
 * another writer changed them.
 */
#include "meet/OtherWrites.h"

#include "common/MsgBox.h"

bool sameStoredValue(const QVariant& a, const QVariant& b) {
    // Texts and whole numbers, as rows mostly hold, compared as themselves (a variant
    // holding one is never Null).
    const int type = a.typeId();
    if (type == b.typeId()) {
        if (type == QMetaType::QString)
            return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
        if (type == QMetaType::Int) return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    }
    // Settles Null before any text is compared, so that a Null and an empty text count as
    // different.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    // The texts decide when the types differ: the whole number 5 and the text "5" are alike.
    return a == b || a.toString() == b.toString();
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
