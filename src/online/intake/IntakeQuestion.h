#pragma once
// A question the intake heat needs the operator to answer before it goes on, the
// answers given so far, and a notice it has for the operator (an OK-only box). The heat returns the question as its outcome; the screen asks
// it (MsgBox, with these texts and buttons) and calls the heat again with the answer:
//
//   IntakeAnswers answers;
//   RecordOutcome out = heat.apply(record, id, answers);
//   while (out.question) {
//       answers.give(out.question.kind, MsgBox(out.question.text, out.question.style) == vbYes);
//       out = heat.apply(record, id, answers);
//   }
#include <QString>

#include <array>
#include <optional>

struct IntakeQuestion {
    enum Kind {
        None,
        ContinueAfterReset,  // "データの取り込みを継続しますか？"
        LateTouchAsGoal,     // "N水路はゴール済みです。この記録をゴールとして取り込みますか？"
        WriteOverMark,       // "この組は他の処理で編集中でした。..."
        kKinds,
    };
    Kind kind = None;
    QString text;
    int style = 0;  // MsgBox buttons and icon; Yes answers it

    explicit operator bool() const { return kind != None; }
};

// What the intake heat has to tell the operator: the screen shows it (MsgBox with this
// text and style, OK only); nothing when the text is empty.
struct IntakeNotice {
    QString text;
    int style = 0;  // MsgBox icon, OK only

    explicit operator bool() const { return !text.isEmpty(); }
};

class IntakeAnswers {
public:
    void give(IntakeQuestion::Kind kind, bool yes) { m_answers[size_t(kind)] = yes; }
    // The answer given to the question, Yes as true; nothing while it was not asked.
    std::optional<bool> of(IntakeQuestion::Kind kind) const { return m_answers[size_t(kind)]; }

private:
    std::array<std::optional<bool>, IntakeQuestion::kKinds> m_answers{};
};
