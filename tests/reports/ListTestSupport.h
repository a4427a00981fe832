#pragma once
// What the tests of the master and entry lists share: a grid of a screen as the lists
// read it (rows of cells, whole rows selected, the last search of the swimmer screen),
// a meet from the template, and checks of the recorded pages: texts at places, every
// text inside the body and no two texts drawn over each other.
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <set>
#include <vector>

#include "common/ShiftJisText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/RecordingTarget.h"
#include "report/GridListRows.h"
#include "report/PrintParameters.h"
#include "report/SwimmerListSource.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }

// A screen's grid: row r (from 1) holds the cells of rows[r - 1] from column 1.
class FakeListGrid : public QObject, public SwimmerListSource {
public:
    std::vector<QStringList> rows;
    std::set<int> selected;
    int sex = 0, target = 0;
    QString from = QStringLiteral("全て"), to;

    // Adds a row whose cells are given by column: {{1, "12"}, {2, "名前"}}.
    void add(const std::vector<std::pair<int, QString>>& cells) {
        QStringList row;
        for (const auto& [col, text] : cells) {
            while (row.size() < col) row << QString();
            row[col - 1] = text;
        }
        rows.push_back(row);
    }
    std::vector<int> listRows() const override {
        return gridListRows(int(rows.size()), [this](int r) { return selected.count(r) > 0; });
    }
    QString listCellText(int col, int row) const override {
        const QStringList& cells = rows.at(size_t(row - 1));
        return col >= 1 && col <= cells.size() ? cells[col - 1] : QString();
    }
    int GetSortKey1() const override { return sex; }
    int GetSortKey2() const override { return target; }
    QString GetSortKey3() const override { return from; }
    QString GetSortKey4() const override { return to; }
};

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        gPrintParameters = PrintParameters{};
        gPrintParameters.reportSource = &grid;
    }
    void TearDown() override { gPrintParameters = PrintParameters{}; }

    using Procedure = qint32 (*)(ReportTarget&, qint32&, qint32&);
    // Runs a list as the print road does: the counting pass, then pages 1 to the count on
    // the printer; the count must equal the pages drawn.
    qint32 printAll(Procedure procedure, RecordingTarget& t) {
        giCountOnly = -1;
        qint32 first = 1, last = 1;
        const qint32 counted = procedure(t, first, last);
        giCountOnly = 0;
        if (counted <= 0) return counted;
        last = counted;
        const qint32 drawn = procedure(t, first, last);
        t.endDoc();
        EXPECT_EQ(drawn, counted);
        EXPECT_EQ(t.pagesDrawn(), counted) << "a page count equals the pages drawn";
        return drawn;
    }
    // One page as the preview asks for it.
    static qint32 previewPage(Procedure procedure, RecordingTarget& t, qint32 page) {
        qint32 first = page, last = page;
        return procedure(t, first, last);
    }

    // The text drawn at (x, y) on a page, or a null text.
    static QString at(const RecordingTarget& t, int page, double x, double y) {
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return text.text;
        return QString();
    }
    // The texts of a page at one x from y `fromY` down to `toY`, top to bottom.
    static QStringList column(const RecordingTarget& t, int page, double x, double fromY = 0, double toY = 1000) {
        std::vector<std::pair<double, QString>> found;
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && text.y >= fromY - 0.01 && text.y <= toY + 0.01)
                found.emplace_back(text.y, text.text);
        std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
        QStringList out;
        for (auto& f : found) out << f.second;
        return out;
    }
    static double heightMm(const RecordingTarget::Text& t) { return t.fontSize * 25.4 / 72.0; }
    // The width of a text in the fixed-pitch report font: half the size a byte.
    static double widthMm(const RecordingTarget::Text& t) { return funStrLenB(t.text) * t.fontSize * 25.4 / 72.0 / 2; }

    // No text reaches below `bottom` (the footer rule) but the footer's own, and no two
    // texts of a page are drawn over each other.
    static void expectClean(const RecordingTarget& t, double bottom) {
        const auto& texts = t.texts();
        for (const auto& a : texts)
            if (a.y < bottom) EXPECT_LE(a.y + heightMm(a), bottom + 0.01) << a.text.toStdString() << " at " << a.y;
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const auto& a = texts[i];
                const auto& b = texts[j];
                if (a.page != b.page || a.text.trimmed().isEmpty() || b.text.trimmed().isEmpty()) continue;
                const bool crossY = a.y < b.y + heightMm(b) - 0.01 && b.y < a.y + heightMm(a) - 0.01;
                const bool crossX = a.x < b.x + widthMm(b) - 0.01 && b.x < a.x + widthMm(a) - 0.01;
                EXPECT_FALSE(crossX && crossY) << "page " << a.page << ": \"" << a.text.toStdString() << "\" at ("
                                               << a.x << ", " << a.y << ") and \"" << b.text.toStdString() << "\" at ("
                                               << b.x << ", " << b.y << ")";
            }
    }

    FakeListGrid grid;
    ScriptedMsgBox boxes;
};

// A list test on a meet made from the template.
class ListMeetTest : public ListTest {
protected:
    MeetFixture meet;
};
