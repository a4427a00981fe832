// The entry check screen driven offscreen: the entry-limit check of a meet whose
// affiliations break the limits of their events and classes (limit time, entry count
// with open entries counted or not, refused open entries), the grid it fills for the
// fault kinds ticked, EntryError.txt byte for byte, and what the check leaves behind:
// nothing in the meet file, nothing said as checked after a failure.
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/db/MeetConnection.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/text/Cp932.h"
#include "report/OutputFolderBox.h"
#include "setup/ScreenHost.h"
#include "support/MeetFixture.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "ScreenTexts.h"
#include "swimmers/EntryLimitCheck.h"
#include "swimmers/frmEntryCheck.h"

using namespace gridtest;

namespace {

// The screen says this in three situations tested below: a check without any fault, saving an
// empty grid and printing an empty one.
const QString kNoData = QStringLiteral("該当ﾃﾞｰﾀがありません。");

// Affiliations 1 テストクラブ, 2 みなとＳＣ, 3 O'Brien SC; classes 1 and 2; the limits
// of class 1 (group 1001), men and women.
class EntryCheckMeet : public MeetFixture {
public:
    // Each block of entries aims at one limit row, with some entries just inside the limit and
    // some beyond it, and kFaultsWithClasses is the complete result. Changing a time, count or
    // flag here changes that list, the EntryError.txt lines and the number of faults expected by
    // TwoRunsGiveTheSameFaults.
    explicit EntryCheckMeet(bool classes) {
        setting(QStringLiteral("クラス分け"), classes);
        addClass({.number = 1, .name = QStringLiteral("小学生")});
        addClass({.number = 2, .name = QStringLiteral("中学生")});
        insert(QStringLiteral("所属"), {{"所属番号", 1}, {"所属名", "テストクラブ"}});
        insert(QStringLiteral("所属"), {{"所属番号", 2}, {"所属名", "みなとＳＣ"}});
        insert(QStringLiteral("所属"), {{"所属番号", 3}, {"所属名", "O'Brien SC"}});
        // The same limits are filed under 1001 for a meet with classes and under 1000 for one
        // without, so both variants of the tests find the same faults.
        const int group = classes ? 1001 : 1000;
        // Two entries per club are allowed. The three of テストクラブ exceed that, and all three are
        // listed, not just the one too many.
        limit(group, 1, "自由形", " 100m", " 1:00.00", "2", "1");   // open entries count and are refused
        limit(group, 2, "平泳ぎ", "  50m", "99:99.99", "1", "0");   // no limit time; open entries not counted
        limit(group, 1, "背泳ぎ", "  50m", "   40.00", "", "1");    // no count limit
        limit(group, 2, "背泳ぎ", "  50m", "   40.00", nullptr, "1");  // none either
        // The check cannot compare with this text, so it skips the count for the event and names
        // it in a message. The three entries of テストクラブ below would be the candidates for a count
        // fault, and none is expected.
        limit(group, 1, "バタフライ", "  50m", "99:99.99", "abc", "1");  // a count that is no number
        limit(group, 1, "リレー", " 200m", " 2:00.00", "1", "1");
        // A record row with an empty date: the check must leave it as it is.
        insert(QStringLiteral("新記録"), {{"記録区分番号", 0}, {"記録名称番号", 1}, {"性別", 1}, {"種目", "自由形"},
                                        {"距離", " 100m"}, {"記録", "   50.00"}, {"日付", ""}});

        // テストクラブ: three men in 自由形 100m, one over the time, one open without a time.
        swimmer(1, 1, 1, "一郎");
        swimmer(2, 1, 1, "二郎");
        swimmer(3, 1, 1, "三郎");
        entry(1, "自由形", " 100m", 1, "   58.00");
        entry(2, "自由形", " 100m", 1, " 1:01.00");
        // One entry with three faults: no time against a limit of 1:00.00, one of three entries
        // where two are allowed, and open where open entries are refused.
        entry(3, "自由形", " 100m", 1, "99:99.99", false, true);
        // One second over the limit of 40.00. The empty count of this row adds no second fault.
        entry(3, "背泳ぎ", "  50m", 1, "   41.00");
        for (int n : {1, 2, 3}) entry(n, "バタフライ", "  50m", 1, "   30.00");
        entry(1, "平泳ぎ", "  50m", 2, " 1:10.00");  // class 2: no limit row with classes
        // みなとＳＣ: exactly as many as allowed, a withdrawn one slow; women over the count.
        swimmer(11, 2, 1, "十一");
        swimmer(12, 2, 1, "十二");
        swimmer(15, 2, 1, "十五");
        swimmer(13, 2, 2, "十三");
        swimmer(14, 2, 2, "十四");
        swimmer(16, 2, 2, "十六");
        entry(11, "自由形", " 100m", 1, "   59.00");
        entry(12, "自由形", " 100m", 1, "   59.50");
        // At 1:30.00 this would be over the limit time, and as a third entry over the count of 2.
        // Being withdrawn it does neither, so みなとＳＣ has no fault in this event.
        entry(15, "自由形", " 100m", 1, " 1:30.00", true);
        // Two counted entries against a limit of 1, so 13 and 14 are both listed. The faster one,
        // 14 with 39.00, stands first in the grid.
        entry(13, "平泳ぎ", "  50m", 1, "   40.00");
        entry(14, "平泳ぎ", "  50m", 1, "   39.00");
        entry(16, "平泳ぎ", "  50m", 1, "   38.00", false, true);  // open, not counted under "0"
        for (int n : {13, 14}) entry(n, "背泳ぎ", "  50m", 1, "   35.00");  // a Null count limits nothing
        // O'Brien SC: an apostrophe in its name and in a swimmer's.
        swimmer(21, 3, 2, "ケイト'S");
        swimmer(22, 3, 2, "アン");
        entry(21, "平泳ぎ", "  50m", 1, "   45.00");
        entry(22, "平泳ぎ", "  50m", 1, "   44.00");
        // Relay teams: one slow, two of one club over the count, one of no listed club.
        team(1, 1, "テストＡ", " 2:05.00");
        // 1:59.00 keeps within the limit of 2:00.00, so this team is listed for the count alone,
        // while team 1 with 2:05.00 gets a time row and a count row.
        team(2, 1, "テストＢ", " 1:59.00");
        // 2:30.00 is over the limit, yet no row is expected, because club 99 has no row in 所属.
        team(3, 99, "どこか", " 2:30.00");
    }

    // Stores an entry limit in the columns of a record: 記録 holds the limit time, 日付 the permitted
    // count and 記録保持者 the open flag. The time and distance texts are padded to the width in which
    // they are stored. The flag "1" counts open entries and refuses them, "0" does neither.
    void limit(int group, int sex, const char* stroke, const char* distance, const char* time, const char* count,
               const char* open) {
        // A null pointer becomes a database Null and "" stays an empty text. The check has to
        // treat both as no limit, so the two must not be merged here.
        insert(QStringLiteral("新記録"), {{"記録区分番号", group}, {"記録名称番号", 0}, {"性別", sex}, {"種目", stroke},
                                        {"距離", distance}, {"記録", time}, {"日付", count ? QVariant(count) : QVariant()},
                                        {"記録保持者", open}});
    }
    // Copies the club's name into the swimmer's row, so the 所属 row must have been inserted before
    // this is called.
    void swimmer(int number, int club, int sex, const char* name) {
        // The club number is bound to the placeholder, and the name that comes back is stored as a
        // value, so the apostrophe in O'Brien SC needs no escaping.
        const QString clubName = scalar(QStringLiteral("SELECT 所属名 FROM 所属 WHERE 所属番号 = ?"), {club}).toString();
        addSwimmer({.number = number, .sex = sex, .name = QString::fromUtf8(name),
                    .extra = {{"所属１", club}, {"所属名称１", clubName}}});
    }
    // The time is stored as given, padded to eight characters, with 99:99.99 standing for an entry
    // without a time. The two flags go to 不参加 and オープン.
    void entry(int swimmer, const char* stroke, const char* distance, int classNo, const char* time,
               bool withdrawn = false, bool open = false) {
        addEntry({.swimmer = swimmer, .stroke = QString::fromUtf8(stroke), .distance = QString::fromUtf8(distance),
                  .classNo = classNo, .entryTime = QString::fromUtf8(time),
                  .extra = {{"不参加", withdrawn}, {"オープン", open}}});
    }
    // Every team enters リレー in class 1. The club number is stored as given and not looked up,
    // which lets team 3 name a club that is not in 所属.
    void team(int number, int club, const char* name, const char* time) {
        addTeam({.number = number, .name = QString::fromUtf8(name), .stroke = QStringLiteral("リレー"), .classNo = 1,
                 .entryTime = QString::fromUtf8(time), .extra = {{"所属番号", club}}});
    }
};

// Gives an empty array when the file cannot be opened. Two failed reads would therefore compare
// equal, so the caller first makes sure that the earlier hash is not empty.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}



// Runs the real screen against EntryCheckMeet, once with classes and once without, as the
// parameter says. A test opens the screen, presses its buttons through check() and writeFile(),
// then reads the grid, the recorded message boxes and the output folder.
class frmEntryCheckTest : public ::testing::TestWithParam<bool> {
protected:
    bool classes() const { return GetParam(); }
    // GoogleTest calls this before the members are destroyed, so the screen closes while the meet,
    // the scripted boxes and the host still exist.
    void TearDown() override {
        if (screen) host.close(screen);
    }
    frmEntryCheck* open() {
        screen = host.open(new frmEntryCheck);
        // Clears the pointer when the screen goes away by itself, so TearDown() does not close a
        // deleted widget.
        QObject::connect(screen, &QObject::destroyed, [this] { screen = nullptr; });
        return screen;
    }
    void check() {
        // A real mouse click, so the button's own signal path is tested and not just the function
        // behind it. The events it leaves queued are handled before the test looks at the grid.
        QTest::mouseClick(screen->cmdCheck, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Picks `folder` through the folder button and writes the file.
    void writeFile(const QString& folder) {
        // The answer must be waiting before the click, because the folder dialog asks for it while
        // the click is still being handled.
        dialogs.answer(folder);
        QTest::mouseClick(screen->folderBox->Drive1, Qt::LeftButton);
        QTest::mouseClick(screen->CmdSave, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Declared first, so the meet exists before the screen host is built and is destroyed after
    // it. GoogleTest sets the parameter before it constructs the fixture, which is why GetParam()
    // can be used here.
    EntryCheckMeet meet{GetParam()};
    ScriptedMsgBox boxes;
    ScriptedFileDialogs dialogs;
    ScreenHost host;
    // A new, empty folder for each test, which the test for leftover files relies on when it
    // expects EntryError.txt to be the only one.
    QTemporaryDir out;
    frmEntryCheck* screen = nullptr;
};

// The faults of the fixture in the order the grid shows them, with classes.
const QStringList kFaultsWithClasses{
    "1:自由形|3: 100m|1:小学生|1:01.00|1:制限ﾀｲﾑ|2|男子|二郎|テストクラブ",
    "1:自由形|3: 100m|1:小学生||1:制限ﾀｲﾑ|3|男子|三郎|テストクラブ",
    "1:自由形|3: 100m|1:小学生|58.00|2:ｴﾝﾄﾘｰ数|1|男子|一郎|テストクラブ",
    "1:自由形|3: 100m|1:小学生|1:01.00|2:ｴﾝﾄﾘｰ数|2|男子|二郎|テストクラブ",
    "1:自由形|3: 100m|1:小学生||2:ｴﾝﾄﾘｰ数|3|男子|三郎|テストクラブ",
    "1:自由形|3: 100m|1:小学生||3:Open不可|3|男子|三郎|テストクラブ",
    "2:背泳ぎ|2:  50m|1:小学生|41.00|1:制限ﾀｲﾑ|3|男子|三郎|テストクラブ",
    "3:平泳ぎ|2:  50m|1:小学生|44.00|2:ｴﾝﾄﾘｰ数|22|女子|アン|O'Brien SC",
    "3:平泳ぎ|2:  50m|1:小学生|45.00|2:ｴﾝﾄﾘｰ数|21|女子|ケイト'S|O'Brien SC",
    "3:平泳ぎ|2:  50m|1:小学生|39.00|2:ｴﾝﾄﾘｰ数|14|女子|十四|みなとＳＣ",
    "3:平泳ぎ|2:  50m|1:小学生|40.00|2:ｴﾝﾄﾘｰ数|13|女子|十三|みなとＳＣ",
    "6:リレー|4: 200m|1:小学生|2:05.00|1:制限ﾀｲﾑ|1|男子|テストＡ|テストクラブ",
    "6:リレー|4: 200m|1:小学生|1:59.00|2:ｴﾝﾄﾘｰ数|2|男子|テストＢ|テストクラブ",
    "6:リレー|4: 200m|1:小学生|2:05.00|2:ｴﾝﾄﾘｰ数|1|男子|テストＡ|テストクラブ",
};

QStringList withoutReason(const QStringList& rows, const QString& reason) {
    QStringList out;
    for (const QString& r : rows)
        if (!r.contains(reason)) out << r;
    return out;
}

}  // namespace

TEST_P(frmEntryCheckTest, OpensWithItsLayoutAndBothKindsTicked) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("エントリーチェック"));
    EXPECT_TRUE(screen->chkCheckItem[0]->isChecked());
    EXPECT_TRUE(screen->chkCheckItem[1]->isChecked());
    EXPECT_EQ(screen->vasEnt->maxRows(), 0);
    QStringList headers;
    // Row 0 of the grid holds the captions, and columns count from 1.
    for (int c = 1; c <= screen->vasEnt->maxCols(); ++c) headers << screen->vasEnt->text(c, 0);
    // Captions are compared exactly: with classes 性別 carries a trailing blank, without classes it
    // has none.
    EXPECT_EQ(headers, classes() ? QStringList({"種目", "距離", "クラス", "ｴﾝﾄﾘｰﾀｲﾑ", "理由", "選手番号", "性別 ", "氏名", "所属名"})
                                 : QStringList({"種目", "距離", "ｴﾝﾄﾘｰﾀｲﾑ", "理由", "選手番号", "性別", "氏名", "所属名"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_P(frmEntryCheckTest, ListsEveryFaultOfTheTickedKindsAndSaysWhichCountsItCouldNotRead) {
    open();
    check();
    // The message names the event as a reader would write it, with the padding of the distance
    // removed, and quotes the unreadable text. The class number appears only in a meet with
    // classes.
    const QString unreadable =
        QStringLiteral("次の種目のエントリー制限の参加数が数値ではないため、参加数のチェックを行いませんでした。\r\n") +
        (classes() ? QStringLiteral("男子 バタフライ 50m ｸﾗｽ1 「abc」") : QStringLiteral("男子 バタフライ 50m 「abc」")) +
        QStringLiteral("\r\n新記録登録のエントリー制限で参加数を確認してください。");
    EXPECT_EQ(boxes.prompts(), QStringList{unreadable});
    if (classes()) {
        EXPECT_EQ(gridRows(*screen->vasEnt), kFaultsWithClasses);
    } else {
        // Without classes every class of an event counts together: 一郎's class-2 entry in
        // 平泳ぎ has no limit row of its sex; the rows have no class column and keep the
        // entry time as stored.
        QStringList expected;
        // Derives the list without classes from the one with classes, so the fixture's faults are
        // written down once. The row is taken by value and cut into cells that can be changed.
        for (QString row : kFaultsWithClasses) {
            QStringList cells = row.split(QLatin1Char('|'));
            // Drops the class cell. The entry time moves up to index 2, which the next line
            // depends on.
            cells.removeAt(2);
            // Restores the stored width of eight characters: 58.00 has five and gets three blanks,
            // 1:01.00 has seven and gets one. An entry without a time stays empty.
            if (!cells[2].isEmpty()) cells[2] = (cells[2].size() == 5 ? QStringLiteral("   ") : QStringLiteral(" ")) + cells[2];
            expected << cells.join(QLatin1Char('|'));
        }
        EXPECT_EQ(gridRows(*screen->vasEnt), expected);
    }

    // Only the limit time: no count rows; only the count: no time rows; open refusals always.
    boxes.clear();
    // Item 0 is the count check and item 1 the limit time. Both are ticked when the screen opens,
    // and each click reverses one, so the steps below build on each other.
    QTest::mouseClick(screen->chkCheckItem[0], Qt::LeftButton);
    check();
    const QStringList all = gridRows(*screen->vasEnt);
    EXPECT_FALSE(all.join(u'\n').contains(QStringLiteral("2:ｴﾝﾄﾘｰ数")));
    EXPECT_TRUE(all.join(u'\n').contains(QStringLiteral("1:制限ﾀｲﾑ")));
    EXPECT_TRUE(all.join(u'\n').contains(QStringLiteral("3:Open不可")));
    // Ticks the count again and then unticks the limit time, which leaves the opposite half of the
    // check.
    QTest::mouseClick(screen->chkCheckItem[0], Qt::LeftButton);
    QTest::mouseClick(screen->chkCheckItem[1], Qt::LeftButton);
    check();
    const QString counts = gridRows(*screen->vasEnt).join(u'\n');
    EXPECT_FALSE(counts.contains(QStringLiteral("1:制限ﾀｲﾑ")));
    EXPECT_TRUE(counts.contains(QStringLiteral("2:ｴﾝﾄﾘｰ数")));
    EXPECT_TRUE(counts.contains(QStringLiteral("3:Open不可")));
    // Neither: the message, and the grid as it was.
    QTest::mouseClick(screen->chkCheckItem[0], Qt::LeftButton);
    // Drops the messages about unreadable counts from the runs before, so the next comparison sees
    // this run's message alone.
    boxes.clear();
    check();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("チェック項目を選択して下さい。")});
    EXPECT_EQ(boxes.last().title, QStringLiteral("エントリーチェック"));
    // A refused check must not clear the grid: it still holds the rows of the count-only run.
    EXPECT_EQ(gridRows(*screen->vasEnt).join(u'\n'), counts);
}

TEST_P(frmEntryCheckTest, EntryErrorTxtHoldsTheGridByteForByteAndReplacesAnOlderFile) {
    open();
    check();
    QFile old(QDir(out.path()).filePath(QStringLiteral("EntryError.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Stands in the way under the same name, so the save has to replace the content; anything kept
    // from it would break the byte comparison below.
    old.write("an older file that is longer than nothing\r\n");
    old.close();
    boxes.clear();
    writeFile(out.path());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ファイル出力が完了しました\r\n出力先：") +
                                           QDir::toNativeSeparators(out.path())});
    QStringList lines;
    if (classes()) {
        // The file differs from the grid in several points: the codes before the colon are
        // dropped, so 1:自由形 becomes 自由形, an entry without a time is written as one blank, and the
        // last caption is 所属 instead of 所属名. The distance keeps its leading blanks.
        lines << "種目,距離,クラス,ｴﾝﾄﾘｰﾀｲﾑ,理由,選手番号,性別,氏名,所属"
              << "自由形, 100m,小学生,1:01.00,制限ﾀｲﾑ,2,男子,二郎,テストクラブ"
              << "自由形, 100m,小学生, ,制限ﾀｲﾑ,3,男子,三郎,テストクラブ"
              << "自由形, 100m,小学生,58.00,ｴﾝﾄﾘｰ数,1,男子,一郎,テストクラブ"
              << "自由形, 100m,小学生,1:01.00,ｴﾝﾄﾘｰ数,2,男子,二郎,テストクラブ"
              << "自由形, 100m,小学生, ,ｴﾝﾄﾘｰ数,3,男子,三郎,テストクラブ"
              << "自由形, 100m,小学生, ,Open不可,3,男子,三郎,テストクラブ"
              << "背泳ぎ,  50m,小学生,41.00,制限ﾀｲﾑ,3,男子,三郎,テストクラブ"
              << "平泳ぎ,  50m,小学生,44.00,ｴﾝﾄﾘｰ数,22,女子,アン,O'Brien SC"
              << "平泳ぎ,  50m,小学生,45.00,ｴﾝﾄﾘｰ数,21,女子,ケイト'S,O'Brien SC"
              << "平泳ぎ,  50m,小学生,39.00,ｴﾝﾄﾘｰ数,14,女子,十四,みなとＳＣ"
              << "平泳ぎ,  50m,小学生,40.00,ｴﾝﾄﾘｰ数,13,女子,十三,みなとＳＣ"
              << "リレー, 200m,小学生,2:05.00,制限ﾀｲﾑ,1,男子,テストＡ,テストクラブ"
              << "リレー, 200m,小学生,1:59.00,ｴﾝﾄﾘｰ数,2,男子,テストＢ,テストクラブ"
              << "リレー, 200m,小学生,2:05.00,ｴﾝﾄﾘｰ数,1,男子,テストＡ,テストクラブ";
    } else {
        // Without classes the times keep their stored padding, as in the grid, so 58.00 is
        // preceded by three blanks.
        lines << "種目,距離,ｴﾝﾄﾘｰﾀｲﾑ,理由,選手番号,性別,氏名,所属"
              << "自由形, 100m, 1:01.00,制限ﾀｲﾑ,2,男子,二郎,テストクラブ"
              << "自由形, 100m, ,制限ﾀｲﾑ,3,男子,三郎,テストクラブ"
              << "自由形, 100m,   58.00,ｴﾝﾄﾘｰ数,1,男子,一郎,テストクラブ"
              << "自由形, 100m, 1:01.00,ｴﾝﾄﾘｰ数,2,男子,二郎,テストクラブ"
              << "自由形, 100m, ,ｴﾝﾄﾘｰ数,3,男子,三郎,テストクラブ"
              << "自由形, 100m, ,Open不可,3,男子,三郎,テストクラブ"
              << "背泳ぎ,  50m,   41.00,制限ﾀｲﾑ,3,男子,三郎,テストクラブ"
              << "平泳ぎ,  50m,   44.00,ｴﾝﾄﾘｰ数,22,女子,アン,O'Brien SC"
              << "平泳ぎ,  50m,   45.00,ｴﾝﾄﾘｰ数,21,女子,ケイト'S,O'Brien SC"
              << "平泳ぎ,  50m,   39.00,ｴﾝﾄﾘｰ数,14,女子,十四,みなとＳＣ"
              << "平泳ぎ,  50m,   40.00,ｴﾝﾄﾘｰ数,13,女子,十三,みなとＳＣ"
              << "リレー, 200m, 2:05.00,制限ﾀｲﾑ,1,男子,テストＡ,テストクラブ"
              << "リレー, 200m, 1:59.00,ｴﾝﾄﾘｰ数,2,男子,テストＢ,テストクラブ"
              << "リレー, 200m, 2:05.00,ｴﾝﾄﾘｰ数,1,男子,テストＡ,テストクラブ";
    }
    QFile written(screen->entryErrorPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Comparing bytes and not decoded text also pins the encoding, the line ends and the end of
    // the file.
    EXPECT_EQ(written.readAll(), cp932Lines(lines));
    // Nothing else was left in the folder (no temporary file).
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("EntryError.txt")});
}

// Names and affiliations lose their single-byte padding only: a full-width blank set
// before or after by hand is part of the name, as every other file writes it.
TEST_P(frmEntryCheckTest, EntryErrorTxtKeepsTheFullWidthBlanksOfNamesAndAffiliations) {
    // The affiliation is added before the swimmer, because swimmer() copies its name. Both names
    // end in a full-width blank followed by a single-byte one, so the test can tell which of the
    // two is removed.
    meet.insert(QStringLiteral("所属"), {{"所属番号", 4}, {"所属名", "　港ＳＣ　 "}});
    meet.swimmer(4, 4, 1, "　四郎　 ");
    meet.entry(4, "背泳ぎ", "  50m", 1, "   45.00");  // over the limit time of 40.00
    open();
    check();
    boxes.clear();
    writeFile(out.path());
    QFile written(screen->entryErrorPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Decoded first and split afterwards, so the full-width blanks can be compared as characters.
    const QStringList lines = cp932::decode(written.readAll()).split(QStringLiteral("\r\n"));
    // Collects the lines whose number and sex cells are 4 and 男子, cut down to their last two
    // cells, name and affiliation. One line is expected, since this event has no count limit for
    // men.
    QStringList ofSwimmer4;
    for (const QString& line : lines)
        if (line.contains(QStringLiteral(",4,男子,"))) ofSwimmer4 << line.section(u',', -2);
    EXPECT_EQ(ofSwimmer4, QStringList{QStringLiteral("　四郎　,　港ＳＣ　")});
}

TEST_P(frmEntryCheckTest, AnEmptyGridWritesTheCaptionLineAfterTheWarningAndAMissingFolderIsTold) {
    open();
    boxes.clear();
    writeFile(out.path());
    // The warning is the only message: no completion text follows, although the file is written
    // with its caption line.
    EXPECT_EQ(boxes.prompts(), QStringList{kNoData});
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    QFile written(screen->entryErrorPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), cp932Lines({classes() ? "種目,距離,クラス,ｴﾝﾄﾘｰﾀｲﾑ,理由,選手番号,性別,氏名,所属"
                                                       : "種目,距離,ｴﾝﾄﾘｰﾀｲﾑ,理由,選手番号,性別,氏名,所属"}));
    const QString gone = QDir(out.path()).filePath(QStringLiteral("gone"));
    // Set directly on the box and not through the dialog, so the screen gets a path that does not
    // exist.
    screen->folderBox->setFolder(gone);
    boxes.clear();
    QTest::mouseClick(screen->CmdSave, Qt::LeftButton);
    // Only the last message is looked at, because the grid is still empty and saving may give its
    // warning before the write fails.
    EXPECT_EQ(boxes.prompts().last(),
              QStringLiteral("ファイルを書くことができません。\r\n") +
                  QDir::toNativeSeparators(QDir(gone).filePath(QStringLiteral("EntryError.txt"))));
}

TEST_P(frmEntryCheckTest, TheCheckChangesNothingStoredAndLeavesNothingInTheMeetFile) {
    // Taken after the fixture has stored its rows and before the screen opens, so it covers
    // opening the screen as well as both checks.
    const QByteArray before = fileHash(meet.path());
    ASSERT_FALSE(before.isEmpty());
    open();
    check();
    // A second run on the same connection has to cope with the work tables of the first, which
    // still exist.
    check();
    // Without faults in the grid the comparisons below would prove little, so the test stops here
    // in that case.
    ASSERT_FALSE(screen->vasEnt->maxRows() == 0);
    EXPECT_EQ(fileHash(meet.path()), before);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 日付 FROM 新記録 WHERE 記録区分番号 = 0")).toString(), QString());
    // A Null also reads as an empty string, so the line above cannot tell whether the check turned
    // the empty date into Null; this one can.
    EXPECT_FALSE(meet.scalar(QStringLiteral("SELECT 日付 FROM 新記録 WHERE 記録区分番号 = 0")).isNull());
    // Its work tables are this connection's own and left empty; the file holds none of them.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'Entry%' OR name LIKE 'TeamMaster%'")).toInt(), 0);
    // The temp schema belongs to this connection. The work table is EntryTemp1 with classes and
    // EntryTemp without, and it must be there but hold no rows.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.") +
                          (classes() ? QStringLiteral("EntryTemp1") : QStringLiteral("EntryTemp")))
                  .toInt(),
              0);
    Workspace ws2;
    // SQLite gives each connection its own temporary schema, so a second terminal must see none of
    // the work tables.
    Database db2 = meet.openSecondTerminal(ws2);
    EXPECT_EQ(scalarOf(db2, QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master")).toInt(), 0);
    db2.Close();
}

TEST_P(frmEntryCheckTest, AFailedCheckSaysSoAndNeitherFileNorListClaimsNoFaults) {
    open();
    // A successful check comes first, so the empty grid expected after the failure shows that old
    // rows are removed and not that none were ever there.
    check();
    ASSERT_GT(screen->vasEnt->maxRows(), 0);
    // Renaming the relay team table makes the check fail on a real database error, and the rows
    // survive for the second half of the test.
    meet.exec(QStringLiteral("ALTER TABLE チームマスター RENAME TO チームマスター退避"));
    boxes.clear();
    check();
    ASSERT_EQ(boxes.prompts().size(), 1);
    // The message starts with the name of the routine that failed, and that differs between the
    // two kinds of meet.
    EXPECT_TRUE(boxes.prompts().front().startsWith(classes() ? QStringLiteral("[GetListUp:") : QStringLiteral("[GetListUp1:")))
        << boxes.prompts().front().toStdString();
    EXPECT_EQ(screen->vasEnt->maxRows(), 0);
    const QString notChecked = QStringLiteral("エントリーチェックが正常に終了していません。もう一度チェックを行ってください。");
    boxes.clear();
    // Here the empty grid comes from a failure. Saving must refuse with its own message and not
    // write a caption line that would read as a list without faults.
    writeFile(out.path());
    EXPECT_EQ(boxes.prompts(), QStringList{notChecked});
    EXPECT_FALSE(QFile::exists(screen->entryErrorPath()));
    boxes.clear();
    // The F4 key on the grid goes through the same test and gives the same refusal.
    QTest::keyClick(screen->vasEnt, Qt::Key_F4);
    EXPECT_EQ(boxes.prompts(), QStringList{notChecked});
    // Mended, the check runs again.
    meet.exec(QStringLiteral("ALTER TABLE チームマスター退避 RENAME TO チームマスター"));
    boxes.clear();
    check();
    // The state left by the failure must not stick: once the table has its name back, an ordinary
    // check fills the grid again.
    EXPECT_GT(screen->vasEnt->maxRows(), 0);
}

TEST_P(frmEntryCheckTest, ListsThatCannotBeReadStopTheCheckWithOneMessage) {
    open();
    check();
    ASSERT_GT(screen->vasEnt->maxRows(), 0);
    // mt1100 supplies the stroke codes. Without it the check stops in an earlier routine than in
    // the test above, as the name at the start of the message shows.
    meet.exec(QStringLiteral("ALTER TABLE mt1100 RENAME TO mt1100退避"));
    boxes.clear();
    check();
    // Exactly one message is expected: the failure must end the check and not lead to further
    // errors or to the text for no faults.
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("[subComboSet:"))) << boxes.prompts().front().toStdString();
    EXPECT_EQ(screen->vasEnt->maxRows(), 0);
    boxes.clear();
    writeFile(out.path());
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("エントリーチェックが正常に終了していません。もう一度チェックを行ってください。")});
    EXPECT_FALSE(QFile::exists(screen->entryErrorPath()));
    meet.exec(QStringLiteral("ALTER TABLE mt1100退避 RENAME TO mt1100"));
}

TEST_P(frmEntryCheckTest, NoFaultAtAllIsSaidAndTheEmptyListIsNotPrinted) {
    // Limit rows carry 記録名称番号 0 and the ordinary record carries 1, so this removes every limit and
    // leaves the record. The unreadable count goes too, which is why no message about it is
    // expected.
    meet.exec(QStringLiteral("DELETE FROM 新記録 WHERE 記録名称番号 = 0"));
    open();
    check();
    EXPECT_EQ(boxes.prompts(), QStringList{kNoData});
    EXPECT_EQ(screen->vasEnt->maxRows(), 0);
    boxes.clear();
    // The check itself succeeded, so printing gives the warning for an empty list and not the one
    // for an unfinished check.
    QTest::mouseClick(screen->CmdPrint, Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), QStringList{kNoData});
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
}

TEST_P(frmEntryCheckTest, ThePrintedListReadsTheSelectedRowsOrAll) {
    open();
    check();
    // Reads the screen through the interface it implements for the printed list, so the test sees
    // the rows in the form the list receives them.
    const EntryCheckGridSource& source = *screen;
    EXPECT_EQ(source.entryCheckWithClasses(), classes());
    // With no row selected, every row of the grid is handed over.
    ASSERT_EQ(source.entryCheckRows().size(), size_t(screen->vasEnt->maxRows()));
    // Grid rows count from 1 because row 0 holds the captions, while the list from gridRows()
    // counts from 0; row 3 is therefore compared with element 2.
    clickRowHeader(*screen->vasEnt, 3);
    const std::vector<QStringList> selected = source.entryCheckRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front().join(u'|'), gridRows(*screen->vasEnt).at(2));
}

// Every TEST_P above runs twice, and the suffix tells in the test's name which kind of meet
// failed.
INSTANTIATE_TEST_SUITE_P(Meets, frmEntryCheckTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("WithClasses") : std::string("WithoutClasses");
                         });

// Calls the check without a screen. A second run on the same connection would differ if the first
// left rows in the work tables, for example by counting entries twice.
TEST(EntryLimitCheck, TwoRunsGiveTheSameFaults) {
    EntryCheckMeet meet(true);
    const EntryLimitCheckResult first = runEntryLimitCheck(true);
    const EntryLimitCheckResult second = runEntryLimitCheck(true);
    // Only the number of faults is compared with the screen's list. Both sizes are asserted, so
    // the loop cannot index past the end of the second result.
    ASSERT_EQ(first.faults.size(), kFaultsWithClasses.size());
    ASSERT_EQ(second.faults.size(), first.faults.size());
    for (size_t i = 0; i < first.faults.size(); ++i) {
        EXPECT_EQ(first.faults[i].number, second.faults[i].number);
        EXPECT_EQ(first.faults[i].reason, second.faults[i].reason);
    }
}

// A fault is shown with the codes of its stroke and distance, the code table's text
// compared right-trimmed, and left out where mt1100 or mt1200 has no row for it.
TEST(EntryLimitCheck, FaultsTakeTheCodesOfTheirEventOrAreLeftOutWithoutThem) {
    EntryCheckMeet meet(true);
    // Pads the stored stroke name with blanks, so an exact comparison with 平泳ぎ would find no code
    // and lose the faults of that event.
    meet.exec(QStringLiteral("UPDATE mt1100 SET sKind = '平泳ぎ    ' WHERE iSort = 3"));
    // The three added events get a limit of 20.00 and an entry of 30.00 each, so each is certain
    // to be a fault. Their empty count keeps count faults out, and whether they appear depends on
    // their codes alone.
    meet.limit(1001, 1, "自由形", "  25m", "   20.00", "", "1");
    meet.limit(1001, 1, "ドルフィン", "  50m", "   20.00", "", "1");
    meet.limit(1001, 1, "自由形", " 300m", "   20.00", "", "1");
    meet.entry(2, "自由形", "  25m", 1, "   30.00");
    meet.entry(1, "ドルフィン", "  50m", 1, "   30.00");
    meet.entry(1, "自由形", " 300m", 1, "   30.00");
    // One event with the swimmer whose fault is looked for. Codes of 0 mean that the fault must
    // not appear at all, even though its entry breaks the limit.
    struct Case {
        const char* stroke;
        const char* distance;
        int swimmer;
        int strokeCode;  // 0: not shown
        int distanceCode;
    };
    const Case cases[] = {
        {"平泳ぎ", "  50m", 21, 3, 2},  // stored padded in mt1100
        {"自由形", "  25m", 2, 1, 1},
        {"ドルフィン", "  50m", 1, 0, 0},  // no stroke code
        {"自由形", " 300m", 1, 0, 0},      // no distance code
    };
    const EntryLimitCheckResult result = runEntryLimitCheck(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stroke) + c.distance);
        int shown = 0;
        for (const EntryFault& f : result.faults) {
            // Stroke and distance are compared in the stored form with the padding of the
            // distance, so the texts in the cases must keep their leading blanks.
            if (f.number != c.swimmer || f.stroke != QString::fromUtf8(c.stroke) || f.distance != QString::fromUtf8(c.distance))
                continue;
            ++shown;
            EXPECT_EQ(f.strokeCode, c.strokeCode);
            EXPECT_EQ(f.distanceCode, c.distanceCode);
        }
        // Ties presence to the expected code in both directions: an event with codes must appear
        // at least once, and one without must not appear. Without this line a fault that is
        // wrongly left out would pass, as the comparisons in the loop would never run.
        EXPECT_EQ(shown > 0, c.strokeCode != 0);
    }
}
