#include "meet/HeatMarkAtSave.h"

#include "meet/WriteMarks.h"

namespace {

constexpr qint16 kHeatMark = 1016;

}  // namespace

HeatMarkAtSave takeHeatMarkAtSave(qint32 uid, qint32 heat, const WriteMarkOwner& owner, bool& held, bool& refused,
                                  const std::function<std::optional<bool>()>& writeOver) {
    if (!held && !refused) {
        // The take stopped as the heat was loaded, and said why then: it is tried again,
        // and nothing is written without the mark.
        const WriteMarkResult mark = funWriteMark(kHeatMark, true, uid, heat, owner);
        if (mark == WriteMarkResult::Stopped) return HeatMarkAtSave::Stopped;
        held = mark == WriteMarkResult::Done;
        refused = mark == WriteMarkResult::Refused;
    }
    if (held) return HeatMarkAtSave::Write;
    const std::optional<bool> answer = writeOver();
    if (!answer) return HeatMarkAtSave::Ask;
    if (!*answer) return HeatMarkAtSave::Declined;
    // The mark may be free by now: held from here on, later saves need not ask.
    held = DBWrite_Check(kHeatMark, true, uid, heat, owner);
    return HeatMarkAtSave::Write;
}

QString heatWriteOverQuestion() {
    return QStringLiteral("この組は他の処理で編集中でした。このまま登録を行うと\r\n"
                          "以前の登録がキャンセルされる可能性があります。\r\n"
                          "ここでの登録を行いますか？");
}
