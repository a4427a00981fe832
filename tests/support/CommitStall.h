#pragma once
// A terminal killed in the middle of a commit, made to happen every time: the
// child (this test executable run again) saves into the meet and stops at the
// commit's first write into the meet file, after its journal is on disk; the
// parent kills it there. What is left is a hot journal beside the meet, which
// only a connection that may write can roll back.
#include <QString>

// Kills a child in the middle of a commit that renames the meet (大会設定.大会名1)
// to "書きかけ". False (with the child's output in *output) when the child did not
// get there.
bool killInTheMiddleOfACommit(const QString& meetPath, QString* output = nullptr);

// For a child's own scenarios: connections opened after useStallingFileSystem()
// go through a shim that, once stallAtTheSecondReadLock has armed it, calls
// atStall once, at the second time a connection asks for a read lock on a
// database file (the start of the second statement outside a transaction, or
// of the first statement after a commit).
void useStallingFileSystem();
void stallAtTheSecondReadLock(void (*atStall)());
// Arms the shim: the next write into a main database file prints "READY" and stops
// the process for good, to be killed there (the first write of a commit, after its
// journal is on disk).
void stallAtTheNextWrite();

// True when a journal beside the database waits to be rolled back (a hot journal).
bool hasHotJournal(const QString& databasePath);
