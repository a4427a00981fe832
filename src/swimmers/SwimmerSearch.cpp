/*
 * Turns the search boxes into one SQL text and its list of bound values. swimmerSearchQuery starts
 * from a fixed SELECT, opens the WHERE with the sex filter, lets addRange or addPrefix append the
 * condition of the chosen target and puts the order last. Text and values grow together, and since
 * the placeholders are positional, a value has to be appended in the order its question mark
 * appears.
 */
#include "swimmers/SwimmerSearch.h"

#include <functional>

#include "common/ShiftJisText.h"
#include "platform/text/TypedDate.h"
#include "platform/db/SqlText.h"
#include "swimmers/SwimmerRules.h"

namespace {

// LEFT JOINs keep a swimmer whose region, member body or school type has no matching row. The
// school names are compared without trailing blanks, which either side may carry as padding.
const QString kSelect = QStringLiteral(
    "SELECT 選手マスター.*, 団体.団体名, 加盟団体.加盟団体名称, mt1300.iSort As iGakuSort"
    " FROM ((選手マスター LEFT JOIN 団体 ON 選手マスター.団体番号 = 団体.団体番号)"
    " LEFT JOIN 加盟団体 ON 選手マスター.加盟団体番号 = 加盟団体.加盟団体番号)"
    " LEFT JOIN mt1300 ON RTRIM(選手マスター.学校) = RTRIM(mt1300.sGaku)");

bool isAll(const QString& text) { return text == swimmerSearchAll(); }

// The range rule of targets 0, 3 and 7 on column `col`; values from `bound`.
void addRange(const SwimmerSearchInput& in, const QString& col, const std::function<QVariant(const QString&)>& bound,
              QString& sql, QVariantList& params) {
    const bool fromAll = isAll(in.from);
    const bool fromBlank = !fromAll && in.from.trimmed().isEmpty();
    // A To box out of use counts as blank.
    const bool toAll = in.toEnabled && isAll(in.to);
    const bool toBlank = !toAll && (!in.toEnabled || in.to.trimmed().isEmpty());
    auto add = [&](const char* op, const QString& text) {
        sql += QStringLiteral(" AND ") + col + QLatin1Char(' ') + QLatin1String(op) + QStringLiteral(" ?");
        params << bound(text);
    };
    if (fromAll) {
        if (!toBlank && !toAll) add("<=", in.to);
    } else if (toAll) {
        if (!fromBlank) add(">=", in.from);
    } else if (toBlank) {
        // Two blank boxes also end here and compare with the bound of an empty text, which is 0
        // for a number; swimmerSearchIsBlank lets a caller catch that first.
        add("=", in.from);
    } else if (fromBlank) {
        add("=", in.to);
    } else {
        add(">=", in.from);
        add("<=", in.to);
    }
}

void addPrefix(const SwimmerSearchInput& in, const QString& expr, QString& sql, QVariantList& params) {
    if (isAll(in.from)) return;
    // The ESCAPE clause belongs to likePrefix: it makes the backslashes put before the user's own
    // wildcards count as escapes.
    sql += QStringLiteral(" AND ") + expr + QStringLiteral(" LIKE ? ESCAPE '\\'");
    params << sqltext::likePrefix(in.from.trimmed());
}

}  // namespace

QStringList swimmerSearchTargets() {
    return {QStringLiteral("登録番号"),     QStringLiteral("氏名"),       QStringLiteral("氏名(ｶﾅ)"),
            QStringLiteral("生年月日"),     QStringLiteral("所属名"),     QStringLiteral("所属名(ｶﾅ)"),
            QStringLiteral("加盟-登録団体"), QStringLiteral("地域団体№"), QStringLiteral("検索ｺｰﾄﾞ"),
            QStringLiteral("日水連ｺｰﾄﾞ")};
}

QString swimmerSearchAll() { return QStringLiteral("全て"); }

bool swimmerSearchIsBlank(const SwimmerSearchInput& in) {
    const bool fromBlank = in.from.trimmed().isEmpty();
    if (!in.toEnabled) return fromBlank;
    return fromBlank && in.to.trimmed().isEmpty();
}

qint32 swimmerSearchNumber(const QString& text, qint32 largest) {
    bool ok = false;
    // Tested as a double, so that a number too large for an integer is turned away before the
    // conversion. With the limit 29999, "30000" and "abc" both give 0.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || v > largest) return 0;
    return funCLng(text.trimmed());
}

SwimmerQuery swimmerSearchQuery(const SwimmerSearchInput& in) {
    SwimmerQuery q;
    q.sql = kSelect;
    if (in.sex != 0) {
        q.sql += QStringLiteral(" WHERE 選手マスター.性別 = ?");
        q.params << in.sex;
    } else if (in.heatEditorRules) {
        q.sql += QStringLiteral(" WHERE 選手マスター.性別 <> 0");
    } else {
        // A condition that is true for each row, so that addRange and addPrefix can begin with AND
        // whichever branch was taken.
        q.sql += QStringLiteral(" WHERE 1 = 1");
    }
    const qint32 largest = in.heatEditorRules ? kSwimmerSearchLargestHeat : kSwimmerSearchLargest;
    auto number = [largest](const QString& t) { return QVariant(swimmerSearchNumber(t, largest)); };
    QString order;
    switch (in.target) {
    case kFindNumber:
        addRange(in, QStringLiteral("選手マスター.選手番号"), number, q.sql, q.params);
        order = QStringLiteral(" ORDER BY 選手マスター.選手番号");
        break;
    case kFindName:
        addPrefix(in, QStringLiteral("選手マスター.氏名"), q.sql, q.params);
        order = QStringLiteral(" ORDER BY 選手マスター.氏名, 選手マスター.選手番号");
        break;
    case kFindKana:
        addPrefix(in, QStringLiteral("選手マスター.カナ"), q.sql, q.params);
        order = QStringLiteral(" ORDER BY 選手マスター.カナ, 選手マスター.選手番号");
        break;
    case kFindBirth: {
        // A whole date typed as "20120402" or "2012/4/2" is looked up as a date, among
        // birth dates stored in any form a date is read in.
        auto birth = [](const QString& t) { return QVariant(typedDateOrAsShown(t.trimmed())); };
        // The stored text goes through storeddate in the condition and in the order alike, so
        // dates written in different forms compare and sort as dates.
        addRange(in, QStringLiteral("storeddate(選手マスター.生年月日)"), birth, q.sql, q.params);
        order = QStringLiteral(" ORDER BY storeddate(選手マスター.生年月日), 選手マスター.選手番号");
        break;
    }
    case kFindAffName:
    case kFindAffKana: {
        const QString suffix = in.target == kFindAffKana ? QStringLiteral("カナ") : QString();
        QVariantList whereParams;
        addPrefix(in, mainAffiliationSql(in.useSlot, suffix, whereParams), q.sql, whereParams);
        q.params += whereParams;
        // The order repeats the CASE expression, and its placeholders need their own three values
        // after those of the condition.
        QVariantList orderParams;
        order = QStringLiteral(" ORDER BY (") + mainAffiliationSql(in.useSlot, suffix, orderParams) +
                QStringLiteral(") COLLATE JAPANESE, 選手マスター.選手番号");
        q.params += orderParams;
        break;
    }
    case kFindClub:
        addPrefix(in, QStringLiteral("選手マスター.日水連コード"), q.sql, q.params);
        order = QStringLiteral(" ORDER BY 選手マスター.日水連コード, 選手マスター.選手番号");
        break;
    case kFindRegion:
        addRange(in, QStringLiteral("選手マスター.団体番号"), number, q.sql, q.params);
        order = QStringLiteral(" ORDER BY 選手マスター.団体番号, 選手マスター.選手番号");
        break;
    case kFindSearchCode:
        addPrefix(in, QStringLiteral("選手マスター.検索コード"), q.sql, q.params);
        order = QStringLiteral(" ORDER BY 選手マスター.検索コード, 選手マスター.選手番号");
        break;
    case kFindNewFedCode:
        addPrefix(in, QStringLiteral("選手マスター.新日水連コード"), q.sql, q.params);
        order = QStringLiteral(" ORDER BY 選手マスター.新日水連コード, 選手マスター.選手番号");
        break;
    // An unknown target adds neither condition nor order, which leaves the sex filter alone.
    default: break;
    }
    q.sql += order;
    return q;
}

SwimmerQuery swimmerRowQuery(qint32 number) {
    return {kSelect + QStringLiteral(" WHERE 選手マスター.選手番号 = ?"), {number}};
}

QString kanaSearchText(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096) c = QChar(c.unicode() + 0x60);
    return funToNarrow(out);
}
