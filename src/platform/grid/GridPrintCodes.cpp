/*
 * Turns a header or footer code string into lines of styled text in one left-to-right scan. Plain
 * characters and the page number gather in a pending text, which is flushed as a segment before
 * the alignment, line or font changes. Alignment, font and stored slots carry on across line
 * breaks but start afresh on each call.
 */
#include "platform/grid/GridPrintCodes.h"

#include <array>
#include <optional>

namespace {

// The quoted argument of /fn and /fz starting at `pos` (at the opening quote);
// moves pos past the closing quote.
QString quotedArgument(const QString& codes, qsizetype& pos) {
    // Without an opening quote pos stays put, so what follows is read on as ordinary text or
    // codes.
    if (pos >= codes.size() || codes[pos] != u'"') return QString();
    const qsizetype end = codes.indexOf(u'"', pos + 1);
    // An unclosed quote takes the whole rest of the string, so no later code is seen.
    if (end < 0) {
        const QString rest = codes.mid(pos + 1);
        pos = codes.size();
        return rest;
    }
    const QString arg = codes.mid(pos + 1, end - pos - 1);
    pos = end + 1;
    return arg;
}

}  // namespace

std::vector<GridPrintLine> parseGridPrintCodes(const QString& codes, int page) {
    std::vector<GridPrintLine> lines(1);
    std::array<std::optional<GridPrintFont>, 10> stored;
    GridPrintFont font;
    GridPrintSegment::Align align = GridPrintSegment::Left;
    QString pending;

    auto flush = [&] {
        if (pending.isEmpty()) return;
        lines.back().segments.push_back({align, pending, font});
        pending.clear();
    };

    qsizetype i = 0;
    while (i < codes.size()) {
        const QChar c = codes[i];
        if (c != u'/' || i + 1 >= codes.size()) {
            pending += c;
            ++i;
            continue;
        }
        const QChar k = codes[i + 1];
        if (k == u'l' || k == u'c' || k == u'r') {
            flush();
            align = k == u'l' ? GridPrintSegment::Left : k == u'c' ? GridPrintSegment::Center : GridPrintSegment::Right;
            i += 2;
        } else if (k == u'n') {
            flush();
            lines.emplace_back();
            i += 2;
        } else if (k == u'p') {
            pending += QString::number(page);
            i += 2;
        } else if (k == u'f' && i + 2 < codes.size()) {
            const QChar f = codes[i + 2];
            qsizetype pos = i + 3;
            // The digit is optional: "/fb0" clears bold, "/fb1" sets it, and "/fbX" leaves it
            // alone and prints the X.
            auto flag = [&](bool& target) {
                if (pos < codes.size() && codes[pos].isDigit()) target = codes[pos++] != u'0';
            };
            GridPrintFont next = font;
            if (f == u'n') {
                next.name = quotedArgument(codes, pos);
            } else if (f == u'z') {
                bool ok = false;
                const double size = quotedArgument(codes, pos).trimmed().toDouble(&ok);
                if (ok && size > 0) next.size = size;
            } else if (f == u'b') {
                flag(next.bold);
            } else if (f == u'i') {
                flag(next.italic);
            } else if (f == u'u') {
                flag(next.underline);
            } else if (f == u'k') {
                flag(next.strike);
            } else if (f == u's') {
                if (pos < codes.size() && codes[pos].isDigit()) stored[size_t(codes[pos++].digitValue())] = font;
            } else if (f.isDigit()) {
                if (stored[size_t(f.digitValue())]) next = *stored[size_t(f.digitValue())];
            } else {
                // Only the slash is consumed, and the scan resumes at the f: "/f/n" prints "/f"
                // and still starts a new line.
                pending += c;
                ++i;
                continue;
            }
            // Flushing before the assignment keeps the pending text in its old font; a code that
            // changes nothing does not split the segment.
            if (!(next == font)) {
                flush();
                font = next;
            }
            i = pos;
        } else {
            pending += c;
            ++i;
        }
    }
    flush();
    return lines;
}
