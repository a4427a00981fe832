#pragma once
// Test double of the message box service: installed for its lifetime, it records
// every box shown and answers from a script. A question (a box with more than one
// button) that finds no scripted answer fails the test and gets its default button.
#include <deque>
#include <functional>
#include <vector>

#include <QStringList>

#include "common/MsgBox.h"

class ScriptedMsgBox final : public MsgBoxService {
public:
    ScriptedMsgBox();
    ~ScriptedMsgBox() override;
    ScriptedMsgBox(const ScriptedMsgBox&) = delete;
    ScriptedMsgBox& operator=(const ScriptedMsgBox&) = delete;

    // Queues the answer to the next box (vbYes, vbNo, vbCancel, ...).
    ScriptedMsgBox& answer(int result);

    int show(const MsgBoxRequest& request) override;

    const std::vector<MsgBoxRequest>& shown() const { return m_shown; }
    QStringList prompts() const;
    const MsgBoxRequest& last() const;
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void clear() { m_shown.clear(); }
    // Runs `look` as each box is shown, before it is answered (what a screen shows behind
    // its box); an empty function stops it.
    void whileShown(std::function<void(const MsgBoxRequest&)> look) { m_look = std::move(look); }

private:
    MsgBoxService* m_previous = nullptr;
    std::deque<int> m_answers;
    std::vector<MsgBoxRequest> m_shown;
    std::function<void(const MsgBoxRequest&)> m_look;
};

// Answers every box with Yes, running `during` while the box is open (another
// terminal's write while a question waits for the operator).
class AnswerYesWhile final : public MsgBoxService {
public:
    explicit AnswerYesWhile(std::function<void(const QString&)> during);
    ~AnswerYesWhile() override;
    AnswerYesWhile(const AnswerYesWhile&) = delete;
    AnswerYesWhile& operator=(const AnswerYesWhile&) = delete;
    int show(const MsgBoxRequest& request) override;
    QStringList prompts;

private:
    std::function<void(const QString&)> m_during;
    MsgBoxService* m_previous = nullptr;
};
