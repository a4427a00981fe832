#pragma once
// What an import tells the screen it runs for, and what it asks of it: the progress
// bar, the status line, the error list and whether the user has asked to stop. The
// import screen is one sink; HeadlessImportSink serves runs without a window (tests,
// the benchmark, a second process).
#include <QString>
#include <functional>
#include <vector>

#include "exchange/ImportErrors.h"

class ImportSink {
public:
    virtual ~ImportSink() = default;
    virtual void setProgressMaximum(qint64 maximum) = 0;
    virtual void setProgress(qint64 value) = 0;
    virtual void setStatus(const QString& text) = 0;
    virtual void addError(const ImportError& error) = 0;
    // Lets the screen take its pending events (a click on Cancel among them) and says
    // whether the run is to stop. Asked between two records while no transaction is open.
    virtual bool cancelRequested() = 0;

    void addError(qint64 oldNumber, qint64 newNumber, const QString& content) {
        addError(ImportError{oldNumber, newNumber, content});
    }
};

class HeadlessImportSink final : public ImportSink {
public:
    void setProgressMaximum(qint64 maximum) override { progressMaximum = maximum; }
    void setProgress(qint64 value) override { progress = value; }
    void setStatus(const QString& text) override { status = text; }
    void addError(const ImportError& error) override { errors.push_back(error); }
    bool cancelRequested() override;
    using ImportSink::addError;

    // The contents of the error list, one text per entry.
    std::vector<QString> errorContents() const;

    qint64 progressMaximum = 0;
    qint64 progress = 0;
    QString status;
    std::vector<ImportError> errors;
    int polls = 0;  // how often the run asked
    // Answers "stop" from this poll on (1 = the first); 0 never.
    int cancelAtPoll = 0;
    // Hears of every poll (a test may look at the database between two records).
    std::function<void(int poll)> onPoll;
};
