#include "support/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

ScriptedFileDialogs::ScriptedFileDialogs() { m_previous = setFileDialogService(this); }

ScriptedFileDialogs::~ScriptedFileDialogs() { setFileDialogService(m_previous); }

ScriptedFileDialogs& ScriptedFileDialogs::answer(const QString& path) {
    m_answers.push_back(path);
    return *this;
}

QString ScriptedFileDialogs::choose(QWidget*, const FileDialogRequest& request) {
    m_requests.push_back(request);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unanswered dialog: " << request.caption.toStdString();
        return QString();
    }
    QString path = m_answers.front();
    m_answers.pop_front();
    return path;
}
