#pragma once
// The counting unit of a result: the member body, affiliation, regional body or search
// code of the swimmer (individual events) or relay team (relay events) that the meet's
// counting code names, as a 20-character code. Numbers are right-aligned in a field of
// 2 (member body), 4 (affiliation) or 3 (regional body) characters, a search code is
// cut to 20 bytes; both are padded with blanks to 20 characters. 20 blanks is the blank
// code: the result counts for no unit.
//
// A number wider than its field cannot be written without merging units (123 and 23
// would both be "23"): such a unit is reported as an overflow and the caller refuses
// the calculation.
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <functional>

#include "platform/db/Recordset.h"

// The counting codes of 大会設定.FLDB.
enum CountingCode : qint16 {
    kCountMemberBody = 1,
    kCountAffiliation = 2,
    kCountRegionalBody = 3,
    kCountSearchCode = 4,
};

inline constexpr int kUnitCodeLength = 20;

// The columns of a swimmer's or relay team's master row that a unit code is made of.
struct UnitMaster {
    bool found = false;
    // Swimmers (選手マスター).
    QVariant 日水連コード, 主所属, 所属1, 所属2, 所属3, 団体番号, 検索コード;
    // Relay teams (チームマスター); 加盟団体番号 also serves both kinds.
    QVariant 加盟団体番号, 所属番号;
};

struct UnitCode {
    QString code = QString(kUnitCodeLength, QLatin1Char(' '));
    // Set when the unit's number does not fit its field: what names the unit
    // ("加盟団体番号 123"); the code is then blank and must not be used.
    QString overflow;

    bool isBlank() const { return code.trimmed().isEmpty(); }
};

QString blankUnitCode();
// The one form of a unit code, for every writer and reader of SWRSTN.FLDC and
// SWPTOT.FLDB: the text cut to 20 bytes (CP932; a double-byte character cut in
// half becomes a blank), then filled with blanks to 20 characters. A code with
// double-byte characters is thus longer than 20 bytes. Codes are compared in
// this form.
QString unitCodeText(const QString& text);
// The field width of a counting code's numbers (2, 4, 3); 20 for search codes.
int unitFieldWidth(qint16 countingCode);
// The caption of a counting code's unit number ("加盟団体番号").
QString unitCaption(qint16 countingCode);

// The code of a number: right-aligned in the code's field, padded to 20 characters;
// an overflow when it does not fit.
UnitCode unitNumberCode(qint16 countingCode, qint32 number);

// The unit code made of a master row. `relay`: the row is a relay team's.
// `useAffiliation` is 大会設定.選手使用所属; `affiliationExists` tells whether 所属 holds
// a row of that number. An empty (Null, blank or non-numeric) number names no unit.
UnitCode unitCodeOf(qint16 countingCode, bool relay, const UnitMaster& master, qint16 useAffiliation,
                    const std::function<bool(qint32)>& affiliationExists);

// The number of the main affiliation of a swimmer: 主所属 1-3 pick 所属1-3; an empty
// 主所属 counts as 4, which picks the column named by 選手使用所属 (1-3, else none);
// 0 when none is picked.
qint32 mainAffiliationNumber(const UnitMaster& master, qint16 useAffiliation);

// Reads the swimmer (kind 1-5, number 1-29999) or relay team (kind 6-7, number 1-9999)
// and makes its code under the counting code. A missing row, a number out of range or
// another kind gives the blank code. Database errors are thrown.
UnitCode funGetUnitCode(qint16 countingCode, qint16 useAffiliation, qint32 number, qint16 kind);

// The unit columns of the current row of a recordset over 選手マスター (or over
// チームマスター when `relay`); `found` is left to the caller.
UnitMaster unitMasterOf(const Recordset& rs, bool relay);

// Whether 所属 holds a row with that number. Database errors are thrown.
bool affiliationExists(qint32 number);
