#pragma once
// The question a save asks before it writes over another writer's change, naming what
// the other changed ("大会条件（大会名１）", "3水路（削除されています）").
#include <QString>
#include <QStringList>

inline QString otherWritesQuestion(const QStringList& names) {
    return QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") +
           names.join(QStringLiteral("、")) +
           QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
}
