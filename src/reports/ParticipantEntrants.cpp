/*
 * Loads the active entries or teams of the meet into memory on first use and answers each later
 * selection from there. select calls load, looks up the stroke and distance in an index, and tests
 * the remaining conditions row by row with passes. Teams and swimmers are cached apart, so a run
 * that needs one kind never reads the other. Rows are not read again once loaded, so an Entrants
 * object shows the entries as they stood at that first read.
 */
#include "reports/ParticipantEntrants.h"

#include <QLatin1Char>

#include <algorithm>

#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"

namespace participants {

namespace {

// Withdrawn rows (不参加 True) are left out, and so are rows whose flag is Null: the
// comparison with Null is never true.
const QString kSwimmersSql = QStringLiteral(
    "SELECT e.選手番号, e.性別, e.種目, e.距離, e.クラス番号, e.エントリータイム,"
    " s.氏名, s.主所属, s.所属名称１, s.所属名称２, s.所属名称３, s.学校, s.学年, s.生年月日,"
    " k.加盟団体名称, d.団体名"
    " FROM エントリー e LEFT JOIN 選手マスター s ON e.選手番号 = s.選手番号"
    " LEFT JOIN 加盟団体 k ON s.加盟団体番号 = k.加盟団体番号"
    " LEFT JOIN 団体 d ON s.団体番号 = d.団体番号"
    " WHERE e.不参加 <> 1"
    " ORDER BY e.エントリータイム, e.選手番号");

// A relay team's body is found through its 加盟団体番号, in the table the meet's 団体名
// option names.
const QString kTeamsSql = QStringLiteral(
    "SELECT t.チーム番号, t.性別, t.種目, t.距離, t.クラス番号, t.エントリータイム, t.チーム名, t.学校,"
    " t.第１泳者, t.第２泳者, t.第３泳者, t.第４泳者, k.加盟団体名称, d.団体名"
    " FROM チームマスター t LEFT JOIN 加盟団体 k ON t.加盟団体番号 = k.加盟団体番号"
    " LEFT JOIN 団体 d ON t.加盟団体番号 = d.団体番号"
    " WHERE t.不参加 <> 1"
    " ORDER BY t.エントリータイム, t.チーム番号");

// The control character between the parts keeps different pairs apart: without it "AB" with "C"
// and "A" with "BC" would share one key. Storing and looking up must both go through this
// function, or trailing blanks would make them miss.
QString eventKey(const QString& stroke, const QString& distance) {
    return vbRTrim(stroke) + QChar(0x1F) + vbRTrim(distance);
}

// Two Nulls are not equal here, as in SQL. The check is needed because toLongLong would turn Null
// into 0 and match a real 0.
bool sameNumber(const QVariant& a, const QVariant& b) {
    return !a.isNull() && !b.isNull() && a.toLongLong() == b.toLongLong();
}

// Stroke and distance are not tested here because the index lookup in select has already settled
// them. A class list that is present but empty rejects every entrant, while an absent one accepts
// every class.
bool passes(const Entrant& e, const EntrantFilter& f) {
    if (!f.anySex && !sameNumber(e.sex, f.sex)) return false;
    if (f.classes) {
        if (e.classNo.isNull()) return false;
        const qint64 c = e.classNo.toLongLong();
        if (std::none_of(f.classes->begin(), f.classes->end(), [c](qint32 x) { return x == c; })) return false;
    }
    return true;
}

}  // namespace

EntrantFilter listFilter(const QVariant& sex, const QString& stroke, const QString& distance,
                         const QVariant& classNo, bool useClasses) {
    EntrantFilter f;
    f.sex = sex;
    f.stroke = stroke;
    f.distance = distance;
    if (useClasses) {
        f.classes = std::vector<qint32>{};
        // A list of a class that is Null holds nobody.
        if (!classNo.isNull()) f.classes->push_back(classNo.toInt());
    }
    return f;
}

Entrants::Kind& Entrants::load(ListKind kind) {
    Kind& k = kind == ListKind::Teams ? m_teams : m_swimmers;
    // Returning early is what keeps rows from being appended twice.
    if (k.loaded) return k;
    const bool teams = kind == ListKind::Teams;
    Recordset rs = gdbMain.OpenRecordset(teams ? kTeamsSql : kSwimmersSql, dbOpenForwardOnly, dbReadOnly);
    std::vector<Field> f;
    // The positions used below follow the column order of the two SELECT texts. Columns 0 to 5
    // mean the same in both and the rest differ, so a column inserted in one text moves the
    // numbers of its branch.
    for (int i = 0; i < rs.FieldCount(); ++i) f.push_back(rs.Fields(i));
    for (; !rs.Eof(); rs.MoveNext()) {
        Entrant e;
        e.number = f[0].Value();
        e.sex = f[1].Value();
        const QVariant stroke = f[2].Value();
        const QVariant distance = f[3].Value();
        e.classNo = f[4].Value();
        e.entryTime = f[5].Value();
        if (teams) {
            e.name = f[6].Value();
            e.school = f[7].Value();
            for (int n = 0; n < 4; ++n) e.legs[n] = f[8 + n].Value();
            e.body = m_bodyOption == 1 ? f[12].Value() : m_bodyOption == 2 ? f[13].Value() : QVariant();
        } else {
            e.name = f[6].Value();
            e.mainAffiliation = f[7].Value();
            for (int n = 0; n < 3; ++n) e.affiliations[n] = f[8 + n].Value();
            e.school = f[11].Value();
            e.grade = f[12].Value();
            e.birth = f[13].Value();
            e.body = m_bodyOption == 1 ? f[14].Value() : m_bodyOption == 2 ? f[15].Value() : QVariant();
        }
        // A row without a stroke or distance matches no list.
        if (stroke.isNull() || distance.isNull()) continue;
        // The index is taken before the row is appended: with 5 rows loaded it stores 5, the place
        // the new row is about to take. Indexes are kept instead of pointers because the vector
        // may move its rows while it grows.
        k.byEvent[eventKey(stroke.toString(), distance.toString())].push_back(static_cast<int>(k.rows.size()));
        k.rows.push_back(std::move(e));
    }
    k.loaded = true;
    return k;
}

// The pointers lead into this object's own rows, so the Entrants object must outlive every list
// made from it. They stay valid across later calls because a loaded kind gets no more rows.
std::vector<const Entrant*> Entrants::select(ListKind kind, const EntrantFilter& filter) {
    Kind& k = load(kind);
    std::vector<const Entrant*> out;
    const auto it = k.byEvent.find(eventKey(filter.stroke, filter.distance));
    if (it == k.byEvent.end()) return out;
    // The indexes were stored in load order, so the result keeps the query's sorting without
    // another sort.
    for (int i : it->second)
        if (passes(k.rows[i], filter)) out.push_back(&k.rows[i]);
    return out;
}

}  // namespace participants
