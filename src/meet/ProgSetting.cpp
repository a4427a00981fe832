/*
 * Loads one event row into the caller's record, converts its columns, and checks its stroke,
 * distance and round against their code tables. That part runs inside runTrapped, where a thrown
 * DbError ends the load. The class name is fetched afterwards, since funGetClassName reports its
 * own failure through a flag. A caller that loads many events can pass lookups, which then answer
 * repeated texts and classes without another query.
 */
#include "meet/ProgSetting.h"

#include <tuple>

#include "common/BodyNames.h"
#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"

// The whole trimmed text must match, so 準決勝 is not taken for the 決勝 it contains. Code 1 alone does
// not prove a 予選, as an unknown text gives it too.
qint16 funRoundCode(const QString& round) {
    static const struct {
        const char16_t* text;
        qint16 code;
    } kRounds[] = {
        {u"予選", 1}, {u"タイム決勝", 2}, {u"決勝", 3},  {u"Ｂ決勝", 4},
        {u"スイムオフ", 5}, {u"準決勝", 6}, {u"Ａ決勝", 7},
    };
    const QString trimmed = vbTrim(round);
    for (const auto& r : kRounds)
        if (trimmed == r.text) return r.code;
    return 1;
}

// The last character is dropped whatever it is: "  50m" leaves "  50", which converts to 50.
qint32 funDistanceMetres(const QString& distance) {
    return funCLng(distance.left(distance.size() - 1));
}

namespace {

// A column that must hold a value: Null is the error of using Null.
QVariant required(const Recordset& rs, const QString& column) {
    // The throw leaves the whole load at once, and `missing` stays false, so the caller hears of
    // an error and not of an absent event.
    const QVariant v = rs.value(column);
    if (isNullValue(v)) throw DbError::make(dberr::InvalidUseOfNull);
    return v;
}

qint16 int16Of(const QVariant& v) { return funCInt(vbCStr(v)); }

// The first row of a code table matching the text; a missing row reports the column.
bool codeRow(Recordset& rs, const QString& sql, const QString& text, const QString& column) {
    // On success the recordset stays open on its first row, from which the caller reads the codes.
    rs = gdbMain.OpenRecordset(sql, {text}, dbOpenSnapshot);
    if (!rs.Eof()) return true;
    MsgBox(QStringLiteral("[funGetProgSetting(%1):存在しない%1が選択されています。このDBは使用できません。").arg(column),
           vbCritical);
    return false;
}

qint16 codeValue(const Recordset& rs, const QString& column) {
    return funFieldValue(rs.value(column), 1, 1).value<qint16>();
}

}  // namespace

// Fills ps column by column, so a False that comes after the row was found can leave it partly
// loaded; rely on ps only after True.
bool funGetProgSetting(ProgSetting& ps, qint32 key, qint16 mode, ProgSettingLookups* lookups, bool* failed) {
    if (failed) *failed = false;
    if (key == 0) return false;
    bool missing = false;  // the event or one of its codes is not there (told as such)
    const bool read = runTrapped(QStringLiteral("funGetProgSetting"), [&]() -> bool {
        // Only one of two fixed conditions enters the SQL text; the key itself is bound as a
        // parameter.
        const QString where = mode == kByUID ? QStringLiteral("UID = ?") : QStringLiteral("競技番号 = ?");
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM プログラム WHERE ") + where, {key},
                                             dbOpenSnapshot, dbReadOnly);
        if (rs.Eof()) {
            MsgBox(QStringLiteral("[funGetProgSetting:この番号は登録されていません。ご確認ください。"), vbCritical);
            // Clears what an earlier event left in the caller's record, so that it is not mistaken
            // for this one.
            ps = ProgSetting{};
            missing = true;
            return false;
        }
        ps.クラス番号 = int16Of(required(rs, QStringLiteral("クラス番号")));
        ps.性別 = int16Of(required(rs, QStringLiteral("性別")));
        ps.種目 = vbRTrim(vbCStr(required(rs, QStringLiteral("種目"))));
        ps.距離 = vbCStr(required(rs, QStringLiteral("距離")));
        ps.予決 = vbTrim(vbCStr(required(rs, QStringLiteral("予決"))));
        // An empty distance has no last character to cut, so it is raised as error 5 before the
        // metres are worked out, and counts as failed, not missing.
        if (ps.距離.isEmpty())
            throw DbError(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
        ps.lDistance = funDistanceMetres(ps.距離);
        ps.sSexName = funMojiOut(QStringLiteral("性別"), ps.性別);
        ps.UID = funCLng(vbCStr(required(rs, QStringLiteral("UID"))));
        ps.競技番号 = int16Of(required(rs, QStringLiteral("競技番号")));
        ps.印刷用番号 = int16Of(required(rs, QStringLiteral("印刷用番号")));
        ps.組 = int16Of(required(rs, QStringLiteral("組")));
        ps.競技面 = int16Of(required(rs, QStringLiteral("競技面")));
        ps.午前午後 = int16Of(required(rs, QStringLiteral("午前午後")));
        // The one column read without required: an event whose day is Null does not raise
        // InvalidUseOfNull here.
        ps.日付 = vbTrim(vbCStr(rs.value(QStringLiteral("日付"))));
        rs.Close();

        // The code rows of the stroke, distance and round, each read once per run when
        // the caller keeps them.
        const auto lookUp = [&missing](QHash<QString, std::pair<qint16, qint16>>* known, const QString& sql,
                                       const QString& text, const QString& column, std::pair<qint16, qint16>& values) {
            // A text already known skips both the query and the message; without lookups `known`
            // is null and each call queries.
            if (known) {
                const auto found = known->constFind(text);
                if (found != known->constEnd()) {
                    values = *found;
                    return true;
                }
            }
            Recordset code;
            if (!codeRow(code, sql, text, column)) {
                // codeRow has told the user already; the flag keeps this False apart from a
                // database error.
                missing = true;
                return false;
            }
            // A round is only looked for; a stroke or distance gives its two codes.
            values = {};
            // The round's query selects iSort alone, so FieldCount is 1 and the pair stays {0, 0}:
            // its entry only records that the text exists.
            if (code.FieldCount() > 1)
                values = {codeValue(code, QStringLiteral("iSort")), codeValue(code, QStringLiteral("iTable"))};
            // Reached only when the row was found, so a missing text is queried and reported again
            // for the next event that has it.
            if (known) known->insert(text, values);
            return true;
        };
        std::pair<qint16, qint16> values;
        // The stroke was right-trimmed at load to match the RTRIM in this query.
        if (!lookUp(lookups ? &lookups->strokes : nullptr,
                    QStringLiteral("SELECT iSort, iTable FROM mt1100 WHERE RTRIM(sKind) = ?"), ps.種目,
                    QStringLiteral("種目"), values))
            return false;
        ps.iKindSort = values.first;
        ps.iKindTable = values.second;
        // The distance keeps its leading blanks, as sDis is compared untrimmed with the text as
        // stored.
        if (!lookUp(lookups ? &lookups->distances : nullptr,
                    QStringLiteral("SELECT iSort, iTable FROM mt1200 WHERE sDis = ?"), ps.距離,
                    QStringLiteral("距離"), values))
            return false;
        ps.iDisSort = values.first;
        ps.iDisTable = values.second;
        if (!lookUp(lookups ? &lookups->rounds : nullptr, QStringLiteral("SELECT iSort FROM mt1400 WHERE RTRIM(sYoketu) = ?"),
                    ps.予決, QStringLiteral("予決"), values))
            return false;
        // The code comes from the fixed list in funRoundCode; the query above only proves that the
        // round exists in mt1400.
        ps.iRoundCode = funRoundCode(ps.予決);
        return true;
    });
    if (!read) {
        // Without `missing`, a False from the trapped part can only be an error, such as a Null in
        // a required column.
        if (failed) *failed = !missing;
        return false;
    }
    // The key is the class number just loaded, so this can only be asked once the event row has
    // been read.
    if (lookups && lookups->classNames.contains(ps.クラス番号)) {
        std::tie(ps.sClassName, ps.sClassKana) = lookups->classNames.value(ps.クラス番号);
        return true;
    }
    QString kana;
    bool classFailed = false;
    ps.sClassName = funGetClassName(ps.クラス番号, &kana, &classFailed);
    ps.sClassKana = kana;
    if (classFailed) {
        if (failed) *failed = true;
        return false;  // told already: no event goes on under a made-up class name
    }
    // Stored after the failure check, so a name from a failed read is not handed to later events.
    if (lookups) lookups->classNames.insert(ps.クラス番号, {ps.sClassName, ps.sClassKana});
    return true;
}
