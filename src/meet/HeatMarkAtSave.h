#pragma once
// A heat's write mark (1016: event UID, heat) at the save of a screen that edits the heat.
// The screen takes the mark as the heat loads and keeps what that take came to: held,
// refused (another holder had the mark), or neither (the take stopped: a database error
// was shown, or the operator gave up). Its save writes under the mark, or over another
// holder's with the operator's word:
// - a take that stopped is tried again: taken, the save writes with no question; stopped
//   again, that stop has told why and nothing is written;
// - a mark another holder had is asked about (heatWriteOverQuestion); on Yes the save
//   takes the mark if it is free by now (later saves then need not ask), and writes
//   either way.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class WriteMarkOwner;

enum class HeatMarkAtSave {
    Write,     // the mark is held, or the operator agreed to write over its holder
    Ask,       // another holder had the mark, and the operator is still to be asked
    Declined,  // the operator would not write over another holder's mark
    Stopped,   // the take stopped again and has told why: nothing is written
};

// What the save of heat (uid, heat) may do. `held` and `refused` are what the take as the
// heat loaded came to, brought up to date here. `writeOver` gives the operator's answer
// to heatWriteOverQuestion, or nothing while it is still to be asked; it is called only
// for a mark another holder had.
HeatMarkAtSave takeHeatMarkAtSave(qint32 uid, qint32 heat, const WriteMarkOwner& owner, bool& held, bool& refused,
                                  const std::function<std::optional<bool>()>& writeOver);

// "この組は他の処理で編集中でした。このまま登録を行うと" CR LF "以前の登録がキャンセルされる
// 可能性があります。" CR LF "ここでの登録を行いますか？"
QString heatWriteOverQuestion();
