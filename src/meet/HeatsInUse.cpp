/*
 * Turns the held heat marks of an event into a refusal text, or an empty string when none stands
 * in the way. The marks are read anew at each call, so an answer holds only for that moment.
 */
#include "meet/HeatsInUse.h"

#include <vector>

#include "meet/WriteMarks.h"

namespace {

constexpr qint16 kHeatMark = 1016;

// The holder's text goes in last, so a % in it cannot be taken for a place marker by a later
// arg().
QString refusalOf(qint32 eventNumber, const HeldWriteMark& held) {
    return QStringLiteral("競技№%1の%2組は他の処理（%3）で編集中です。\r\n"
                          "この処理は行えません。編集を終えてから行ってください。")
        .arg(eventNumber)
        .arg(held.kumi)
        .arg(funWriteMarkHolderText(held.holder));
}

}  // namespace

// Names just the first mark returned, even when several heats are held.
QString heatsInUseRefusal(qint32 uid, qint32 eventNumber) {
    const std::vector<HeldWriteMark> held = funHeldWriteMarks(kHeatMark, uid);
    return held.empty() ? QString() : refusalOf(eventNumber, held.front());
}

QString heatInUseRefusal(qint32 uid, qint32 eventNumber, qint32 heat) {
    for (const HeldWriteMark& held : funHeldWriteMarks(kHeatMark, uid))
        if (held.kumi == heat) return refusalOf(eventNumber, held);
    return QString();
}
