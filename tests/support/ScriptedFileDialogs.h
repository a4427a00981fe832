#pragma once
// Test double of the file and folder dialog service: records every request and
// answers from a script; an unscripted dialog fails the test and answers "cancelled".
#include <deque>
#include <functional>
#include <vector>

#include "common/FileDialogs.h"

class ScriptedFileDialogs final : public FileDialogService {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // Queues the path the next dialog answers; an empty text answers "cancelled". A save
    // dialog gives it with the request's extension, as the dialog does, and takes it as
    // chosen as the operator confirms it; `afterConfirming` (when given) then runs, before
    // the dialog returns: what happens elsewhere between the dialog and the write.
    ScriptedFileDialogs& answer(const QString& path, std::function<void()> afterConfirming = {});

    QString choose(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<ChosenFileName> chooseSaveName(QWidget* parent, const FileDialogRequest& request) override;

    const std::vector<FileDialogRequest>& requests() const { return m_requests; }

private:
    struct Answer {
        QString path;
        std::function<void()> afterConfirming;
    };
    // The next answer, the request recorded; nothing when none was queued.
    std::optional<Answer> next(const FileDialogRequest& request);

    FileDialogService* m_previous = nullptr;
    std::deque<Answer> m_answers;
    std::vector<FileDialogRequest> m_requests;
};
