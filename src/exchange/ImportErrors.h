#pragma once
// The error list of the imports: one entry per refused record, entry or line, with the
// number the file gave (or the line number of a CSV file), the number it would have
// been stored under, and what is wrong. The screen shows and prints each entry as
// one line in three columns under the heading 元Ｎｏ 新Ｎｏ 内容.
#include <QString>
#include <QtGlobal>

#include "platform/text/TextFileReader.h"

struct ImportError {
    qint64 oldNumber = 0;
    qint64 newNumber = 0;
    QString content;
    bool operator==(const ImportError&) const = default;
};

// The line of the list: a blank, the old number right-aligned in 10 characters (a
// blank in front of a number that is not negative; a longer number keeps its last 10
// characters), a blank, the new number the same way, five blanks, the content.
QString importErrorLine(const ImportError& error);
// Where the content starts in such a line (characters before it).
constexpr int kImportErrorContentColumn = 27;

// How an import file was found.
using ImportFileState = textfile::FileState;
