/*
 * Turns a swimmer's or relay team's master row into the blank-padded code that its points are
 * counted under. funGetUnitCode reads the row, unitMasterOf copies the columns that its kind
 * needs, unitCodeOf picks the number for the counting code and unitNumberCode aligns it in its
 * field. What names no unit comes out as the blank code; a number too wide for its field comes out
 * as an overflow text beside a blank code. unitCodeOf gets the affiliation lookup as a function
 * and does no database access of its own.
 */
#include "points/UnitCode.h"

#include "common/FieldValue.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "platform/db/MeetConnection.h"

namespace {

// A number of a master column: nothing when it is empty or not a number.
std::optional<qint32> numberOf(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    const auto v = numericValue(value.toString());
    if (!v) return std::nullopt;
    // A number that has no 32-bit form is treated like an empty column, so the result names no
    // unit.
    const auto whole = toInt32Rounded(*v);
    if (!whole) return std::nullopt;
    return *whole;
}

}  // namespace

QString unitCodeText(const QString& text) {
    // The cut counts bytes but the fill counts characters: ten double-byte characters are 20 bytes
    // and still get ten blanks behind them.
    return funStrLeftB(text, kUnitCodeLength).leftJustified(kUnitCodeLength, QLatin1Char(' '), true);
}

QString blankUnitCode() {
    return QString(kUnitCodeLength, QLatin1Char(' '));
}

int unitFieldWidth(qint16 countingCode) {
    switch (countingCode) {
    case kCountMemberBody: return 2;
    case kCountAffiliation: return 4;
    case kCountRegionalBody: return 3;
    default: return kUnitCodeLength;
    }
}

QString unitCaption(qint16 countingCode) {
    switch (countingCode) {
    case kCountMemberBody: return QStringLiteral("加盟団体番号");
    case kCountAffiliation: return QStringLiteral("所属名№");
    case kCountRegionalBody: return QStringLiteral("地域団体ｺｰﾄﾞ");
    case kCountSearchCode: return QStringLiteral("検索ｺｰﾄﾞ");
    default: return QString();
    }
}

UnitCode unitNumberCode(qint16 countingCode, qint32 number) {
    UnitCode unit;
    const int width = unitFieldWidth(countingCode);
    const QString digits = QString::number(number);
    // Member body 123 has three digits for a width of 2 and leaves here as an overflow. Number 7
    // fits and becomes " 7" followed by 18 blanks.
    if (digits.size() > width) {
        unit.overflow = unitCaption(countingCode) + QLatin1Char(' ') + digits;
        return unit;
    }
    unit.code = unitCodeText(digits.rightJustified(width, QLatin1Char(' ')));
    return unit;
}

qint32 mainAffiliationNumber(const UnitMaster& master, qint16 useAffiliation) {
    const qint16 main = funFieldValue(master.主所属, 1, 4).toInt();
    // With a main value of 4, a 選手使用所属 of 2 picks 所属2; with a main value of 1 to 3 that setting
    // has no effect.
    const int pick = main == 4 ? useAffiliation : main;
    const QVariant* column = nullptr;
    switch (pick) {
    case 1: column = &master.所属1; break;
    case 2: column = &master.所属2; break;
    case 3: column = &master.所属3; break;
    default: return 0;
    }
    return numberOf(*column).value_or(0);
}

UnitCode unitCodeOf(qint16 countingCode, bool relay, const UnitMaster& master, qint16 useAffiliation,
                    const std::function<bool(qint32)>& affiliationExists) {
    if (!master.found) return {};
    std::optional<qint32> number;
    switch (countingCode) {
    case kCountMemberBody:
        if (relay) {
            number = numberOf(master.加盟団体番号);
        } else {
            // The member body is the first two characters of the 日水連 code.
            const QString code = funStrLeftB(master.日水連コード.toString(), 12);
            // A code that begins with "13" gives 13; if the two characters are not a number, no
            // unit is named.
            number = numberOf(code.left(2));
        }
        break;
    case kCountAffiliation: {
        const qint32 no = relay ? numberOf(master.所属番号).value_or(0) : mainAffiliationNumber(master, useAffiliation);
        // 0 means that no affiliation was picked and is tested first, so no lookup is made for it.
        // A number without its row in 所属 names no unit either.
        if (no == 0 || !affiliationExists(no)) return {};
        number = no;
        break;
    }
    case kCountRegionalBody:
        // Relay rows use 加盟団体番号 here as well, since unitMasterOf fills no 団体番号 for them.
        number = numberOf(relay ? master.加盟団体番号 : master.団体番号);
        break;
    case kCountSearchCode: {
        if (relay) return {};
        UnitCode unit;
        unit.code = unitCodeText(master.検索コード.toString());
        return unit;
    }
    default:
        return {};
    }
    if (!number) return {};
    return unitNumberCode(countingCode, *number);
}

UnitMaster unitMasterOf(const Recordset& rs, bool relay) {
    UnitMaster m;
    if (relay) {
        m.加盟団体番号 = rs.value(QStringLiteral("加盟団体番号"));
        m.所属番号 = rs.value(QStringLiteral("所属番号"));
        return m;
    }
    m.日水連コード = rs.value(QStringLiteral("日水連コード"));
    m.主所属 = rs.value(QStringLiteral("主所属"));
    m.所属1 = rs.value(QStringLiteral("所属1"));
    m.所属2 = rs.value(QStringLiteral("所属2"));
    m.所属3 = rs.value(QStringLiteral("所属3"));
    m.団体番号 = rs.value(QStringLiteral("団体番号"));
    m.検索コード = rs.value(QStringLiteral("検索コード"));
    return m;
}

bool affiliationExists(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 所属番号 FROM 所属 WHERE 所属番号 = ?"), {number},
                                         dbOpenSnapshot);
    return !rs.Eof();
}

UnitCode funGetUnitCode(qint16 countingCode, qint16 useAffiliation, qint32 number, qint16 kind) {
    const bool relay = kind == 6 || kind == 7;
    if (relay ? (number < 1 || number > 9999) : (kind < 1 || kind > 5 || number < 1 || number > 29999)) return {};
    const QString sql = relay ? QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 = ?")
                              : QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?");
    Recordset rs = gdbMain.OpenRecordset(sql, {number}, dbOpenSnapshot);
    if (rs.Eof()) return {};
    UnitMaster master = unitMasterOf(rs, relay);
    // unitMasterOf leaves this flag alone, and unitCodeOf answers with the blank code while it is
    // false.
    master.found = true;
    return unitCodeOf(countingCode, relay, master, useAffiliation, affiliationExists);
}
