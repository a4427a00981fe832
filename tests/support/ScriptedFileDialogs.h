#pragma once
// Test double of the file and folder dialog service: records every request and
// answers from a script; an unscripted dialog fails the test and answers "cancelled".
#include <deque>
#include <vector>

#include "common/FileDialogs.h"

class ScriptedFileDialogs final : public FileDialogService {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // Queues the path the next dialog answers; an empty text answers "cancelled".
    ScriptedFileDialogs& answer(const QString& path);

    QString choose(QWidget* parent, const FileDialogRequest& request) override;

    const std::vector<FileDialogRequest>& requests() const { return m_requests; }

private:
    FileDialogService* m_previous = nullptr;
    std::deque<QString> m_answers;
    std::vector<FileDialogRequest> m_requests;
};
