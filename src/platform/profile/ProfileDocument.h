#pragma once
// The text of a Windows-style INI file ("profile") in CP932, read and edited by
// the rules of the Windows profile functions:
// - "[name]" opens a section; "key=value" lines belong to the section above them;
//   lines before the first section belong to none;
// - section and key names match ignoring letter case, blanks around names and
//   values are dropped, and quotes around a whole value ('x' or "x") are stripped;
// - lines starting with ";" are comments.
// Lines end with CR LF, LF or CR alone (textfile::splitLines). Editing keeps every
// other line byte for byte: comments, order, blank lines and the file's own line
// breaks; a line added ends as the file's lines do.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

#include "platform/text/TextFileReader.h"

class ProfileDocument {
public:
    explicit ProfileDocument(const QByteArray& bytes = QByteArray());

    // The CP932 bytes of the value of key in section, or nothing when the
    // section or the key is missing. A key line without "=" has the empty value.
    std::optional<QByteArray> value(const QString& section, const QString& key) const;
    // Every key of a section in file order with its value as value() gives it
    // (names trimmed); empty when the section is missing.
    QList<QPair<QString, QByteArray>> keys(const QString& section) const;

    // Sets key in section to value, adding the key at the end of the section's keys
    // and the section at the end of the file when they are missing.
    void setValue(const QString& section, const QString& key, const QString& value);

    QByteArray toBytes() const;

private:
    qsizetype findSection(const QString& section) const;
    void ensureBreakAfter(qsizetype index);
    void insertLine(qsizetype index, const QByteArray& bytes);

    std::vector<textfile::ByteLine> m_lines;  // each with its own line end
    textfile::LineEnd m_newEnd = textfile::LineEnd::CrLf;  // the end of a line added
};
