#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>

ScriptedMsgBox::ScriptedMsgBox() { m_previous = setMsgBoxService(this); }

ScriptedMsgBox::~ScriptedMsgBox() { setMsgBoxService(m_previous); }

ScriptedMsgBox& ScriptedMsgBox::answer(int result) {
    m_answers.push_back(result);
    return *this;
}

int ScriptedMsgBox::show(const MsgBoxRequest& request) {
    m_shown.push_back(request);
    // Runs before the queue is examined, so the hook can still queue the answer to this very box.
    if (m_look) m_look(request);
    if (!m_answers.empty()) {
        const int result = m_answers.front();
        m_answers.pop_front();
        return result;
    }
    if (request.buttons() != vbOKOnly)
        ADD_FAILURE() << "unanswered question: " << request.prompt.toStdString();
    return request.defaultResult();
}

QStringList ScriptedMsgBox::prompts() const {
    QStringList out;
    for (const MsgBoxRequest& r : m_shown) out << r.prompt;
    return out;
}

const MsgBoxRequest& ScriptedMsgBox::last() const {
    // Static, so that the returned reference stays valid when no box was shown.
    static const MsgBoxRequest none;
    return m_shown.empty() ? none : m_shown.back();
}

AnswerYesWhile::AnswerYesWhile(std::function<void(const QString&)> during) : m_during(std::move(during)) {
    m_previous = setMsgBoxService(this);
}

AnswerYesWhile::~AnswerYesWhile() { setMsgBoxService(m_previous); }

int AnswerYesWhile::show(const MsgBoxRequest& request) {
    prompts << request.prompt;
    m_during(request.prompt);
    return vbYes;
}
