/*
 * Rebuilds the affiliation table from the names the swimmers carry and renumbers the swimmers and
 * teams that refer to it. funShozokuAssign takes the write marks, then in one transaction reads
 * the tables, has planReassignment work out the result and passes the plan to writePlan. The reads
 * must all be finished before the first write, because writing empties 所属, whose old names are
 * needed to carry the team links over. Only swimmers and teams whose stored numbers differ from
 * the new ones are updated.
 */
#include "setup/ShozokuAssign.h"

#include <algorithm>

#include "common/BodyNames.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Transaction.h"
#include "meet/WriteMarkHold.h"

namespace shozoku_assign {
namespace {

// Null becomes an empty name. Leading blanks stay and count when names are matched.
QString trimmedName(const QVariant& v) { return v.isNull() ? QString() : vbRTrim(v.toString()); }

// Japanese order; names that order as equal but differ keep a fixed order.
bool nameBefore(const QString& a, const QString& b) {
    const int c = compareJapanese(a, b);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

Plan planReassignment(const std::vector<Swimmer>& swimmers, const std::vector<Team>& teams,
                      const std::map<qint32, QString>& oldAffiliations, const QVariant& useSlot) {
    // The main names and the reading of each: the first non-empty one met.
    std::map<QString, QString> kanaOf;
    for (const Swimmer& s : swimmers) {
        const int slot = funMainShozokuSlot(s.mainSlot, useSlot);
        // Slot 0 means no main slot; other slots count from 1, hence the `slot - 1` below.
        if (slot == 0) continue;
        const QString name = trimmedName(s.names[size_t(slot - 1)]);
        // trimmed() also removes full-width spaces, so a name made only of them creates no
        // affiliation. The test does not alter the name that is kept.
        if (name.trimmed().isEmpty()) continue;
        // The look-up adds the name even when its reading is empty; a later swimmer with the same
        // name can still supply the reading.
        QString& kana = kanaOf[name];
        if (kana.isEmpty()) kana = trimmedName(s.kana[size_t(slot - 1)]);
    }
    std::vector<QString> names;
    for (const auto& entry : kanaOf) names.push_back(entry.first);
    std::sort(names.begin(), names.end(), nameBefore);

    Plan plan;
    std::map<QString, qint32> numberOf;
    for (const QString& name : names) {
        const qint32 n = qint32(plan.affiliations.size()) + 1;
        plan.affiliations.push_back({n, name, kanaOf[name]});
        numberOf[name] = n;
    }
    const auto newNumber = [&](const QString& name) -> qint32 {
        const auto it = numberOf.find(name);
        return it == numberOf.end() ? 0 : it->second;
    };

    // All three slots are renumbered, not just the main one. If the main names A and B became 1
    // and 2, a swimmer with the names B, C and none gets 2, 0 and 0.
    for (const Swimmer& s : swimmers) {
        std::array<qint32, 3> slotNumbers{};
        bool changed = false;
        for (size_t k = 0; k < 3; ++k) {
            slotNumbers[k] = newNumber(trimmedName(s.names[k]));
            // A Null number counts as changed even where the new number is 0, so Nulls are stored
            // as 0.
            if (s.numbers[k].isNull() || s.numbers[k].toInt() != slotNumbers[k]) changed = true;
        }
        if (changed) plan.slotNumbers[s.number] = slotNumbers;
    }

    for (const Team& t : teams) {
        qint32 n = 0;
        const auto old = t.affiliation.isNull() ? oldAffiliations.end() : oldAffiliations.find(t.affiliation.toInt());
        if (old != oldAffiliations.end()) n = newNumber(vbRTrim(old->second));
        // The team's own name is tried only when its link led to no old affiliation. A team whose
        // old affiliation was found but is no longer a main name ends with none, even if its own
        // name would match.
        if (n == 0 && old == oldAffiliations.end()) n = newNumber(trimmedName(t.name));
        const QVariant value = n == 0 ? QVariant() : QVariant(n);
        // Null is tested apart from the number because toInt() turns it into 0: a stored 0 is not
        // the same as no affiliation and is rewritten to Null.
        const bool same = value.isNull() ? t.affiliation.isNull() : (!t.affiliation.isNull() && t.affiliation.toInt() == n);
        if (!same) plan.teams[t.number] = value;
    }
    return plan;
}

}  // namespace shozoku_assign

namespace {

using namespace shozoku_assign;

constexpr qint16 kMarkShozoku = 1017;
constexpr qint16 kMarkSensyu = 1020;

std::vector<Swimmer> readSwimmers() {
    std::vector<Swimmer> out;
    // The order by swimmer number decides whose reading is taken when swimmers of one affiliation
    // carry different ones.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 選手番号, 主所属, 所属１, 所属２, 所属３, 所属名称１, 所属名称２, 所属名称３, "
                       "所属名称１カナ, 所属名称２カナ, 所属名称３カナ FROM 選手マスター ORDER BY 選手番号"),
        dbOpenSnapshot);
    const QString digits[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    for (; !rs.Eof(); rs.MoveNext()) {
        Swimmer s;
        s.number = rs.value(QStringLiteral("選手番号")).toInt();
        s.mainSlot = rs.value(QStringLiteral("主所属"));
        for (size_t k = 0; k < 3; ++k) {
            s.numbers[k] = rs.value(QStringLiteral("所属") + digits[k]);
            s.names[k] = rs.value(QStringLiteral("所属名称") + digits[k]);
            s.kana[k] = rs.value(QStringLiteral("所属名称") + digits[k] + QStringLiteral("カナ"));
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<Team> readTeams() {
    std::vector<Team> out;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT チーム番号, チーム名, 所属番号 FROM チームマスター"),
                                         dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        out.push_back({rs.value(QStringLiteral("チーム番号")).toInt(), rs.value(QStringLiteral("チーム名")),
                       rs.value(QStringLiteral("所属番号"))});
    return out;
}

std::map<qint32, QString> readAffiliations() {
    std::map<qint32, QString> out;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 所属番号, 所属名 FROM 所属"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        out[rs.value(QStringLiteral("所属番号")).toInt()] = rs.value(QStringLiteral("所属名")).toString();
    return out;
}

void writePlan(const Plan& plan) {
    // The old rows go first: the new numbers start at 1 again and would otherwise stand beside old
    // rows with the same numbers.
    gdbMain.Execute(QStringLiteral("DELETE FROM 所属"));
    for (const Affiliation& a : plan.affiliations)
        gdbMain.Execute(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, ?)"),
                        {a.number, a.name, a.kana});
    for (const auto& [swimmer, slotNumbers] : plan.slotNumbers)
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 所属１ = ?, 所属２ = ?, 所属３ = ? WHERE 選手番号 = ?"),
                        {slotNumbers[0], slotNumbers[1], slotNumbers[2], swimmer});
    for (const auto& [team, affiliation] : plan.teams)
        gdbMain.Execute(QStringLiteral("UPDATE チームマスター SET 所属番号 = ? WHERE チーム番号 = ?"), {affiliation, team});
}

}  // namespace

bool funShozokuAssign() {
    QVariant useSlot;
    if (!funTaikaiGetValue(QStringLiteral("選手使用所属"), useSlot)) {
        MsgBox(QStringLiteral("[funShozokuAssign:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"),
               vbCritical);
        return false;
    }
    // Both marks are requested together and before the tables are read, so the plan rests on rows
    // read while they are held.
    WriteMarkHold hold({kMarkShozoku, kMarkSensyu});
    if (!hold.taken()) return false;
    try {
        Transaction tx(gwsMain);
        // C++ does not fix the order in which the three reads run. None depends on another, and
        // all end before the plan is made.
        writePlan(planReassignment(readSwimmers(), readTeams(), readAffiliations(), useSlot));
        tx.Commit();
        return true;
    } catch (const DbError& e) {
        // The transaction ended when the exception left the try block. The marks are given up
        // before the message, so that they are not held while it waits for the operator.
        hold.release();  // rolled back already
        showTrappedError(QStringLiteral("funShozokuAssign"), e.number(), e.description());
        return false;
    }
}
