#pragma once
// The one writer of the fields and lines of the program's text files: comma-separated,
// unquoted, CP932, every line ended by CR LF. Other systems and the program's own loaders
// read these files by position, so a value must never add a field or a line: it is made
// safe first, and only then cut or padded to its width (a value made safe after its
// fitting could grow past its width and shift every field after it).
//
// Making safe: every CR and every LF becomes one blank, one character for one (CR LF is
// two blanks, as the files written so far hold it), whatever the rule. The rules differ
// in the comma and the double quote, as the files' readers need:
// - Plain: a comma becomes the full-width "，", a double quote stays: the report text
//   files, the sheets and the time-setting grids, whose readers split at every comma and
//   take a double quote as a character (a saved sheet loads back as it was);
// - NoQuote: as Plain, and a double quote becomes "”": the exchange files (record files,
//   basic data, JPNSYS), whose reader refuses a double quote so that a spreadsheet's
//   quoted field is never stored with its quotes;
// - Quoted: the value between double quotes, a double quote inside doubled, a comma kept:
//   the name file of a time-setting slot, whose reader takes its line as one quoted field.
//
// Lines: TextLineWriter turns each line into its bytes (CP932, then CR LF), counts the
// lines and keeps those holding a character CP932 lacks (written as "?"), so that the
// operator can be told.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace textfield {

enum class Rule { Plain, NoQuote, Quoted };

// Where a fitted value stands in its width.
enum class Align {
    // Its leading whole characters, a double-byte character cut at the end written as one
    // blank, then blanks.
    Left,
    // Blanks, then the value; only blanks when the value is longer than the width (a
    // number is never written cut).
    Right,
};

// The value made safe; Null as "".
QString safe(const QString& value, Rule rule = Rule::Plain);
QString safe(const QVariant& value, Rule rule = Rule::Plain);

// The value made safe, followed by its comma.
QString safeField(const QString& value, Rule rule = Rule::Plain);
QString safeField(const QVariant& value, Rule rule = Rule::Plain);

// The values made safe, joined by commas: "a,b,c".
QString joined(const QStringList& values, Rule rule = Rule::Plain);

// The text in exactly `width` CP932 bytes ("" for a width below 1), aligned as asked.
QString fit(const QString& text, int width, Align align = Align::Left);

// The value made safe, then fitted to `width` bytes.
QString fitted(const QString& value, int width, Align align = Align::Left, Rule rule = Rule::Plain);
QString fitted(const QVariant& value, int width, Align align = Align::Left, Rule rule = Rule::Plain);

// The value made safe, then fitted to the width it came with: a value already padded to
// its column (a stored name padded to 20 bytes) keeps that width when a comma in it
// becomes "，".
QString safeKeepingWidth(const QString& value, Rule rule = Rule::Plain);

}  // namespace textfield

// The lines of one text file turned into the bytes the file holds, in order.
class TextLineWriter {
public:
    // A line holding a character CP932 lacks: its number (the first line 1) and its text.
    struct Unheld {
        qint64 number = 0;
        QString line;
    };

    // The bytes of the next line (its fields already made safe): its text in CP932, then
    // CR LF.
    QByteArray line(const QString& text);
    // The bytes of the next lines, one after the other.
    QByteArray lines(const QStringList& texts);

    // The lines written so far.
    qint64 count() const { return m_count; }
    // The lines written so far with "?" for a character CP932 lacks.
    const std::vector<Unheld>& unheld() const { return m_unheld; }

private:
    qint64 m_count = 0;
    std::vector<Unheld> m_unheld;
};
