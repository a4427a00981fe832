#pragma once
// Named shared memory blocks that carry one text between this program and the
// scoreboard program. The creator keeps a block alive through its handle until it
// closes it; anyone may write or read a block by its name while it lives.
// Names are taken within a scope (see setScope) so that separate installations
// (and parallel test runs) never meet.
#include <QByteArray>
#include <QString>

namespace scoreboard {

// The scope of every block and channel name; empty by default.
void setScope(const QString& scope);
QString scope();

// Creates a block of `size` bytes; its handle (never 0), or 0 on failure.
qint32 createBlock(const QString& name, qsizetype size);
// Releases a block made by createBlock.
void closeBlock(qint32 handle);
// Copies the bytes and a terminating NUL into the named block; false when it does
// not exist or the bytes do not fit.
bool writeBlock(const QString& name, const QByteArray& bytes);
// The bytes of the named block up to its first NUL; found is false when there is
// no such block.
QByteArray readBlock(const QString& name, bool* found = nullptr);

}  // namespace scoreboard
