#pragma once
// What the tests of the record lists share: the meet of the results reports (events,
// swimmers, teams and result rows stored as the program stores them), the texts of a
// column of a page on the recording target, and the text files read back as their bytes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EventResultMeet.h"
#include "platform/text/Cp932.h"

class RecordListTest : public EventResultMeetTest {
protected:
    // Every page's footer stands at 282 mm or lower; the body above it.
    static constexpr double kFooterTop = 282;

    // Texts of the body of a page at one x from y `top` down, top to bottom.
    static QStringList columnFrom(const RecordingTarget& t, int page, double x, double top) {
        std::vector<std::pair<double, QString>> found;
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && text.y >= top - 0.01 && text.y < kFooterTop)
                found.emplace_back(text.y, text.text);
        std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
        QStringList out;
        for (auto& f : found) out << f.second;
        return out;
    }
    // The y of every text of the body of a page at one x from y `top` down.
    static std::vector<double> ysFrom(const RecordingTarget& t, int page, double x, double top) {
        std::vector<double> ys;
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && text.y >= top - 0.01 && text.y < kFooterTop)
                ys.push_back(text.y);
        std::sort(ys.begin(), ys.end());
        return ys;
    }
    // The lowest text or line of the drawing above the footer at `footer`.
    static double lowestBodyY(const RecordingTarget& t, double footer) {
        double lowest = 0;
        for (const auto& text : t.texts())
            if (text.y < footer - 0.01) lowest = std::max(lowest, text.y);
        for (const auto& l : t.lines())
            if (l.y1 < footer - 0.01) lowest = std::max(lowest, l.y1);
        return lowest;
    }
    // Texts at or below y `from` on a page, other than the footer's from y `footer`.
    static int textsBelow(const RecordingTarget& t, double from, double footer) {
        int n = 0;
        for (const auto& text : t.texts())
            if (text.y > from + 0.01 && text.y < footer - 0.01) ++n;
        return n;
    }

    // The lines as the file holds them: CP932, every line ended by CR LF.
    static QByteArray fileBytes(const QStringList& lines) {
        QByteArray bytes;
        for (const QString& line : lines) bytes += cp932::encode(line) + "\r\n";
        return bytes;
    }
    static QByteArray readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    // The meet name as the settings hold it: padded to 50 bytes.
    static QString padded(const QString& text, int bytes = 50) {
        return text + QString(bytes - int(cp932::encode(text).size()), u' ');
    }

    QTemporaryDir out;
};
