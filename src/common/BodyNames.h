#pragma once
// Names of member bodies, regional bodies and classes, and a swimmer's main
// affiliation, looked up in the open meet database. Nothing is kept between calls.
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

#include "platform/db/Recordset.h"

// 加盟団体名称 of the member body as stored; "" when there is none or the name is Null
// or blank. A database error shows "[funGetKamei:n]description" and gives nothing: the
// caller stops there.
std::optional<QString> funGetKamei(qint32 no);

// 団体名 of the regional body, the same way ("[funGetDantai:...").
std::optional<QString> funGetDantai(qint32 no);

// The trimmed クラス名称 of the class; "" unless exactly one row has that number.
QString funClassNameByNo(qint16 no);

// The class name fitted to 20 bytes: 20 blanks when the meet uses no classes,
// "クラス名なし" when it does but the class is not in クラス. When `kana` is given it
// receives 20 blanks, or the class's カナ in 20 bytes when the class is found.
// Errors show under the title "クラス名取得" (the class setting's under its own); the
// result is then the name reached. `failed`, when given, tells whether an error was
// reported.
QString funGetClassName(qint16 no, QString* kana = nullptr, bool* failed = nullptr);

// Which affiliation column is a swimmer's main one: 1-3 from 主所属, or for 主所属 4
// from the meet's 選手使用所属; 0 when there is none.
int funMainShozokuSlot(const QVariant& shusyozoku, const QVariant& sensyuShiyouShozoku);

// The swimmer's main affiliation name (所属名称1-3 of the current row of `swimmer`, chosen
// by its 主所属 and the 選手使用所属 of the current row of `settings`) fitted to 16
// bytes; 16 blanks when there is none.
QString funSensyuShozoku(const Recordset& settings, const Recordset& swimmer);
