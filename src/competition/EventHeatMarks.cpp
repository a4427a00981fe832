#include "competition/EventHeatMarks.h"

#include <set>

#include "platform/db/MeetConnection.h"

namespace {

constexpr qint16 kHeatMark = 1016;

}  // namespace

EventHeatMarks::~EventHeatMarks() {
    for (const auto& [uid, heat] : m_taken) DBWrite_Check(kHeatMark, false, uid, heat, m_owner);
}

bool EventHeatMarks::take(qint32 uid, qint32 heat) {
    for (const auto& taken : m_taken)
        if (taken == std::pair{uid, heat}) return true;
    if (!DBWrite_Check(kHeatMark, true, uid, heat, m_owner)) return false;
    m_taken.emplace_back(uid, heat);
    return true;
}

QString EventHeatMarks::refusalOf(qint32 uid, qint32 eventNumber, qint32 heat) const {
    QString who = QStringLiteral("他の処理");
    for (const HeldWriteMark& held : funHeldWriteMarks(kHeatMark, uid))
        if (held.kumi == heat) who += QStringLiteral("（%1）").arg(funWriteMarkHolderText(held.holder));
    return QStringLiteral("競技№%1の%2組は%3で編集中です。\r\n"
                          "この処理は行えません。編集を終えてから行ってください。")
        .arg(eventNumber)
        .arg(heat)
        .arg(who);
}

bool EventHeatMarks::takeHeat(qint32 uid, qint32 eventNumber, qint32 heat) {
    if (take(uid, heat)) return true;
    m_refusal = refusalOf(uid, eventNumber, heat);
    return false;
}

bool EventHeatMarks::takeEvent(qint32 uid, qint32 eventNumber, int heatsWritten) {
    m_refusal.clear();
    const std::vector<HeldWriteMark> held = funHeldWriteMarks(kHeatMark, uid);
    if (!held.empty()) {
        m_refusal = refusalOf(uid, eventNumber, held.front().kumi);
        return false;
    }
    std::set<qint32> heats;
    for (int heat = 1; heat <= heatsWritten; ++heat) heats.insert(heat);
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT DISTINCT 組 FROM 記録マスター WHERE UID = ?"), {uid},
                                         dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) heats.insert(rs.Fields(0).Value().toInt());
    const size_t before = m_taken.size();
    for (qint32 heat : heats) {
        if (take(uid, heat)) continue;
        // Taken by someone in the meantime.
        m_refusal = refusalOf(uid, eventNumber, heat);
        for (size_t i = m_taken.size(); i > before; --i) {
            DBWrite_Check(kHeatMark, false, m_taken.back().first, m_taken.back().second, m_owner);
            m_taken.pop_back();
        }
        return false;
    }
    return true;
}
