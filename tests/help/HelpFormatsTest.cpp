// The file formats of the user's guide (help/Help.md) read back through the program's
// own readers: every example line the guide gives is taken as it stands, and every
// fixed-length record built from the guide's field tables is imported whole. A change
// of a reader that the guide does not follow, or a wrong example, fails here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

#include "exchange/ImportTestSupport.h"
#include "exchange/achievers/SelectionFile.h"
#include "exchange/basicdata/BasicDataImport.h"
#include "exchange/basicdata/BasicDataLayout.h"
#include "exchange/csv/CsvImport.h"
#include "exchange/imports/EntryTimes.h"
#include "exchange/records/NewRecordFile.h"
#include "exchange/scmsys/ScmsysImport.h"
#include "exchange/scmsys/ScmsysLayout.h"
#include "platform/text/Cp932.h"
#include "platform/text/TextFileReader.h"
#include "setup/MemberBodyList.h"
#include "sheets/PointSheetCsv.h"
#include "sheets/QualificationClassTable.h"

namespace {

// The guide's source: beside the build folder of the test (build/bin/../../help), or in
// the checkout MIORA_SOURCE_DIR names.
QString helpSource() {
    const QString root = qEnvironmentVariable("MIORA_SOURCE_DIR");
    if (!root.isEmpty()) return QDir(root).filePath(QStringLiteral("help/Help.md"));
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../help/Help.md"));
}

QStringList helpLines() {
    QFile file(helpSource());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The example blocks: "```example:NAME" up to the closing fence, by NAME.
std::map<QString, QStringList> examples(const QStringList& lines) {
    std::map<QString, QStringList> out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QStringLiteral("```example:"))) continue;
        const QString name = lines[i].mid(11).trimmed();
        QStringList block;
        for (++i; i < lines.size() && lines[i] != QStringLiteral("```"); ++i) block << lines[i];
        out[name] = block;
    }
    return out;
}

// One row of a field table of a fixed-length file: position from 1, width, example.
struct FieldRow {
    int position = 0;
    int width = 0;
    QString example;
};

// The field table under the heading that starts with `heading` ("##### SWCOMP.TXT").
std::vector<FieldRow> fieldTable(const QStringList& lines, const QString& heading) {
    std::vector<FieldRow> rows;
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].startsWith(heading)) ++i;
    for (++i; i < lines.size() && !lines[i].startsWith(u'#'); ++i) {
        const QStringList cells = lines[i].split(u'|');
        if (cells.size() < 6) continue;
        bool number = false, width = false;
        FieldRow row{cells[1].trimmed().toInt(&number), cells[2].trimmed().toInt(&width), {}};
        if (!number || !width) continue;  // the heading row and its rule
        const QString example = cells[4].trimmed();
        if (example.startsWith(u'`') && example.endsWith(u'`')) row.example = example.mid(1, example.size() - 2);
        rows.push_back(row);
    }
    return rows;
}

// The record the table describes: blanks, each example at its place, CR LF at the end.
QByteArray recordOf(const std::vector<FieldRow>& rows, int length) {
    QByteArray record(length, ' ');
    record[length - 2] = '\r';
    record[length - 1] = '\n';
    for (const FieldRow& row : rows) {
        if (row.example.isEmpty()) continue;
        const QByteArray bytes = cp932::encode(row.example);
        EXPECT_LE(bytes.size(), row.width) << row.example.toStdString() << " is wider than its field";
        record.replace(row.position - 1, bytes.size(), bytes);
    }
    return record;
}

// The rows of the table whose heading row starts with `heading` ("| 書き方 |"): its cells,
// trimmed, the heading row and its rule left out.
std::vector<QStringList> tableRows(const QStringList& lines, const QString& heading) {
    std::vector<QStringList> rows;
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].startsWith(heading)) ++i;
    for (i += 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        QStringList cells = lines[i].split(u'|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString& c : cells) c = c.trimmed();
        rows.push_back(cells);
    }
    return rows;
}

// A time as the guide reads it out ("1 分 05 秒 23", "58 秒 7", "タイムなし") in the stored
// form (" 1:05.23", "   58.7 ", "99:99.99"); nothing for "読めません…".
std::optional<QString> storedTimeOf(const QString& reading) {
    if (reading == u"タイムなし") return QStringLiteral("99:99.99");
    static const QRegularExpression time(QStringLiteral("^(?:(\\d+) 分 )?(\\d+) 秒 (\\d{1,2})$"));
    const QRegularExpressionMatch m = time.match(reading);
    if (!m.hasMatch()) return std::nullopt;
    const QString minutes = m.captured(1);
    const QString seconds = minutes.isEmpty() ? m.captured(2).rightJustified(2, u' ') : m.captured(2).rightJustified(2, u'0');
    return (minutes.isEmpty() ? QStringLiteral("   ") : minutes.rightJustified(2, u' ') + u':') + seconds + u'.' +
           m.captured(3).leftJustified(2, u' ');
}

class HelpFormatsTest : public ImportTest {
protected:
    void SetUp() override {
        lines = helpLines();
        ASSERT_FALSE(lines.isEmpty()) << "the guide's source was not found at " << helpSource().toStdString();
        blocks = examples(lines);
    }

    // The example as a file: its lines in CP932, each ended by CR LF.
    QString exampleFile(const QString& name, const QString& fileName) {
        EXPECT_TRUE(blocks.count(name)) << "no example " << name.toStdString();
        QByteArray bytes;
        for (const QString& line : blocks[name]) bytes += cp932::encode(line) + "\r\n";
        writeBytes(file(fileName), bytes);
        return file(fileName);
    }
    QByteArray exampleBytes(const QString& name) {
        QFile f(exampleFile(name, QStringLiteral("example.txt")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void expectNoErrors() {
        for (const ImportError& e : sink.errors) ADD_FAILURE() << e.content.toStdString();
    }

    QStringList lines;
    std::map<QString, QStringList> blocks;
};

// Every example of the guide is read by one of the tests below.
TEST_F(HelpFormatsTest, EveryExampleIsRead) {
    std::set<QString> read = {"csv-swimmers", "csv-teams", "records-new", "records-standard", "qualification",
                              "points-csv",   "selection", "member-bodies"};
    for (const BasicKind& kind : basicKinds())
        for (const BasicFile& f : kind.files)
            if (blocks.count(QStringLiteral("basic-") + f.name)) read.insert(QStringLiteral("basic-") + f.name);
    for (const auto& [name, block] : blocks) EXPECT_TRUE(read.count(name)) << "an example no test reads: " << name.toStdString();
    EXPECT_GE(blocks.size(), read.size());
}

TEST_F(HelpFormatsTest, TheScmsysRecordsOfTheTablesAreImported) {
    const struct {
        const char* heading;
        const QString& name;
        int length;
    } files[] = {
        {"##### SWCOMP.TXT", scmsys::kSwimmerFile, scmsys::kSwimmerLength},
        {"##### SWENT.TXT", scmsys::kEntryFile, scmsys::kEntryLength},
        {"##### SWTEAM.TXT", scmsys::kTeamFile, scmsys::kTeamLength},
    };
    for (const auto& f : files) {
        const std::vector<FieldRow> rows = fieldTable(lines, QString::fromUtf8(f.heading));
        ASSERT_FALSE(rows.empty()) << f.heading;
        // The heading gives the record's length, and the table ends with its CR LF.
        const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("^") + QString::fromUtf8(f.heading) + QStringLiteral(".*")));
        EXPECT_TRUE(lines[at].contains(QStringLiteral(" %1 バイト").arg(f.length))) << lines[at].toStdString();
        EXPECT_EQ(rows.back().position, f.length - 1) << f.heading;
        EXPECT_EQ(rows.back().width, 2) << f.heading;
        writeBytes(file(f.name), recordOf(rows, f.length));
    }
    EXPECT_EQ(subScmSensyuInport(dir.path(), sink, keepNumbers()), ImportOutcome::Completed);
    expectNoErrors();
    EXPECT_EQ(value(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 101")).toString().trimmed(),
              QStringLiteral("山田太郎"));
    EXPECT_EQ(count(QStringLiteral("エントリー WHERE 選手番号 = 101")), 1);
    EXPECT_EQ(subScmTeamInport(dir.path(), sink, keepNumbers()), ImportOutcome::Completed);
    expectNoErrors();
    EXPECT_EQ(count(QStringLiteral("チームマスター")), 1);
}

TEST_F(HelpFormatsTest, TheCsvExamplesAreImported) {
    EXPECT_EQ(subCsvSensyuInport(exampleFile(QStringLiteral("csv-swimmers"), QStringLiteral("sensyu.csv")), sink, keepNumbers()),
              ImportOutcome::Completed);
    expectNoErrors();
    EXPECT_EQ(count(QStringLiteral("選手マスター WHERE 選手番号 = 101")), 1);
    EXPECT_EQ(count(QStringLiteral("エントリー WHERE 選手番号 = 101")), 2);
    EXPECT_EQ(subCsvTeamInport(exampleFile(QStringLiteral("csv-teams"), QStringLiteral("team.csv")), sink, keepNumbers()),
              ImportOutcome::Completed);
    expectNoErrors();
    EXPECT_EQ(count(QStringLiteral("チームマスター WHERE チーム番号 = 1")), 1);
}

// The guide's table of how entry times of the CSV files are written: each one is read as
// the guide reads it out, and the one it says cannot be read is refused.
TEST_F(HelpFormatsTest, TheCsvEntryTimesAreReadAsTheGuideSays) {
    const std::vector<QStringList> rows = tableRows(lines, QStringLiteral("| 書き方 | 読まれるタイム |"));
    ASSERT_GE(rows.size(), 5u);
    int refused = 0;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 2) << row.join(u'|').toStdString();
        const QString written = row[0].mid(1, row[0].size() - 2);  // inside its backquotes
        const bool unreadable = row[1].startsWith(QStringLiteral("読めません"));
        const std::optional<QString> expected = storedTimeOf(row[1]);
        ASSERT_TRUE(unreadable || expected) << "no reading of a time: " << row[1].toStdString();
        refused += unreadable;
        EXPECT_EQ(csvEntryTime(written), unreadable ? std::nullopt : expected) << written.toStdString();
    }
    EXPECT_GE(refused, 1);
}

TEST_F(HelpFormatsTest, TheBasicDataExamplesAreReadAndTheirHeadersAreTheFiles) {
    int read = 0;
    for (const BasicKind& kind : basicKinds()) {
        for (const BasicFile& f : kind.files) {
            // The guide's table names every file with its header line.
            EXPECT_TRUE(lines.filter(QStringLiteral("`") + f.name + u'`').join(u'\n').contains(basicHeaderLine(f)))
                << f.name.toStdString();
            const QString name = QStringLiteral("basic-") + f.name;
            if (!blocks.count(name)) continue;
            EXPECT_EQ(blocks[name].value(0), basicHeaderLine(f)) << f.name.toStdString();
            exampleFile(name, f.name);
            const BasicFilePlan plan = planBasicFile(f, dir.path(), QStringLiteral("2026/08/01"));
            EXPECT_TRUE(plan.faults.isEmpty()) << f.name.toStdString() << ": " << plan.faults.join(u'|').toStdString();
            EXPECT_EQ(qsizetype(plan.rows.size()), blocks[name].size() - 1) << f.name.toStdString();
            ++read;
        }
    }
    EXPECT_GE(read, 6);
}

TEST_F(HelpFormatsTest, TheRecordFileExamplesAreRead) {
    for (const bool standards : {false, true}) {
        const QString name = standards ? QStringLiteral("records-standard") : QStringLiteral("records-new");
        const NewRecordPlan plan = planNewRecordFile(exampleFile(name, name + QStringLiteral(".txt")), standards);
        EXPECT_TRUE(plan.faults.isEmpty()) << plan.faults.join(u'|').toStdString();
        EXPECT_EQ(plan.rows.size(), 1u) << name.toStdString();
        EXPECT_EQ(plan.skipped, 0) << name.toStdString();
    }
}

TEST_F(HelpFormatsTest, TheQualificationExampleIsRead) {
    const QualificationFile read = readQualificationFile(textfile::textOfBytes(exampleBytes(QStringLiteral("qualification"))));
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.times.size(), 17u);  // 18 times, one left empty
}

TEST_F(HelpFormatsTest, ThePointSheetExampleIsRead) {
    const PointCsvRows read = readPointCsv(exampleFile(QStringLiteral("points-csv"), QStringLiteral("points.csv")));
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.rows.size(), 1u);
}

TEST_F(HelpFormatsTest, TheSelectionAndMemberBodyExamplesAreRead) {
    const SelectionPicks picks = readSelection(textfile::textOfBytes(exampleBytes(QStringLiteral("selection"))));
    EXPECT_EQ(picks.swimmers, QList<qint32>{101});
    EXPECT_EQ(picks.teams, QList<qint32>{1});
    const MemberBodyListResult bodies = parseMemberBodyList(textfile::textOfBytes(exampleBytes(QStringLiteral("member-bodies")), QStringLiteral("NEWNO.txt")));
    EXPECT_TRUE(bodies.ok()) << bodies.error.toStdString();
    EXPECT_EQ(bodies.bodies.size(), 2u);
}

}  // namespace
