#pragma once
// An action query prepared once and run many times, each time with its own values: a job
// writing thousands of rows in full batches runs one statement that is found, rewritten
// and prepared once instead of at every batch. Made by Database::PrepareAction.
//
// Every run does what Database::Execute does with the same text and values: refused with
// 91 once the file is closed; joins the workspace's transaction; looks at (and inside a
// write transaction marks) the tables it writes and reads, refused as Execute refuses
// another terminal's hold; takes effect wholly or not at all; reports every failure with
// Execute's numbers and texts; sets the file's RecordsAffected. Values travel as bound
// parameters in order; parameters without a value are Null. A change of the schema
// between runs (by this terminal or another) is followed: the text is made again for the
// schema as it is at the run. The statement holds no lock between runs.
#include <QVariantList>
#include <memory>

class Database;

class PreparedAction {
public:
    PreparedAction();  // prepared for nothing: Execute throws 91
    ~PreparedAction();
    PreparedAction(PreparedAction&& other) noexcept;
    PreparedAction& operator=(PreparedAction&& other) noexcept;
    PreparedAction(const PreparedAction&) = delete;
    PreparedAction& operator=(const PreparedAction&) = delete;

    bool isPrepared() const { return d != nullptr; }
    // Whether it runs on `db`'s connection (a handle opened anew has another).
    bool isFor(const Database& db) const;
    void Execute(const QVariantList& params);

    struct State;

private:
    friend class Database;
    explicit PreparedAction(std::unique_ptr<State> state);
    std::unique_ptr<State> d;
};
