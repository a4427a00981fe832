/*
 * Puts itself in place of the dialog service on construction and hands back the previous one on
 * destruction, so nested doubles must be destroyed in reverse order. Both dialog calls take their
 * answer through next(), which records the request before it looks at the queue.
 */
#include "support/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

ScriptedFileDialogs::ScriptedFileDialogs() { m_previous = setFileDialogService(this); }

ScriptedFileDialogs::~ScriptedFileDialogs() { setFileDialogService(m_previous); }

ScriptedFileDialogs& ScriptedFileDialogs::answer(const QString& path, std::function<void()> afterConfirming) {
    m_answers.push_back({path, std::move(afterConfirming)});
    return *this;
}

std::optional<ScriptedFileDialogs::Answer> ScriptedFileDialogs::next(const FileDialogRequest& request) {
    m_requests.push_back(request);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unanswered dialog: " << request.caption.toStdString();
        return std::nullopt;
    }
    Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString ScriptedFileDialogs::choose(QWidget*, const FileDialogRequest& request) {
    const std::optional<Answer> answer = next(request);
    if (!answer) return QString();
    if (answer->afterConfirming) answer->afterConfirming();
    return answer->path;
}

std::optional<ChosenFileName> ScriptedFileDialogs::chooseSaveName(QWidget*, const FileDialogRequest& request) {
    const std::optional<Answer> answer = next(request);
    // A cancelled save returns here, so its hook does not run.
    if (!answer || answer->path.isEmpty()) return std::nullopt;
    // The name is fixed before the hook runs, so the hook's changes come after the choice.
    const ChosenFileName chosen(withExtension(answer->path, request.extension));
    if (answer->afterConfirming) answer->afterConfirming();
    return chosen;
}
