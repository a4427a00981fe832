// Print conditions in the meet: record-line items and kana, the save of only what
// changed, the member-body rebuild in the same transaction, the printer after a
// committed save only, and the change check.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "SetupMeet.h"
#include "common/Cp932.h"
#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "setup/PrintConditions.h"
#include "meet/WriteMarks.h"
#include "platform/db/MeetConnection.h"
#include "support/TextFileKinds.h"

namespace {

class PrintConditionsTest : public SetupMeetTest {
protected:
    void SetUp() override {
        exec("DELETE FROM 新記録名称");
        kind(0, 1, "日本", "J");
        kind(0, 2, "大会", "T");
        kind(1, 3, "ｸﾗｽ", "");
        kind(200, 2, "標準B", "B");
        ASSERT_TRUE(funGetGameSetting(copy));
    }
    void kind(int k, int n, const QString& name, const QString& kana) {
        exec("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ) VALUES (?, ?, ?, ?)", {k, n, name, kana});
    }
    void writeList(const QString& name, const QString& text) {
        QFile f(folder.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode(text));
    }
    QString printer2nd() {
        QString v;
        funINIRead("Printer", "2nd", v);
        return v;
    }
    GameSetting copy;
};

}  // namespace

TEST_F(PrintConditionsTest, RecordLineListsAndTheirKana) {
    const QVector<RecordLineItem> items = PrintConditionsStore::subComboSet();
    QStringList texts;
    QList<int> values;
    for (const RecordLineItem& i : items) {
        texts << i.text;
        values << i.value;
    }
    EXPECT_EQ(texts, (QStringList{"", "日本", "大会", "ｸﾗｽ対象 1", "ｸﾗｽ対象 2", "ｸﾗｽ対象 3", "標準 1", "標準 2"}));
    EXPECT_EQ(values, (QList<int>{0, -1, -2, 1, 2, 3, 100, 200}));
    EXPECT_EQ(PrintConditionsStore::funCombo(-2), "T");
    EXPECT_EQ(PrintConditionsStore::funCombo(200), "B");
    EXPECT_EQ(PrintConditionsStore::funCombo(3), "");
    EXPECT_EQ(PrintConditionsStore::funCombo(100), "");
}

TEST_F(PrintConditionsTest, SavesOnlyWhatChangedAndRebuildsTheMemberBodies) {
    writeList("OLDNO.txt", "01北海道\r\n02青森,弘前\r\n");
    PrintChoices c = PrintChoices::from(copy);
    EXPECT_FALSE(PrintConditionsStore::chkSave(c, copy));
    c.options["学校"] = 3;
    c.options["ラップ"] = 2;
    ASSERT_EQ(copy.iUseDantai, 2);  // a new meet uses the new numbering
    c.options["iUseDantai"] = 1;
    c.options["iBaseAge"] = 2;
    c.upper = 200;
    c.upperKana = PrintConditionsStore::funCombo(200).value();
    c.lower = 3;
    c.printer2nd = "Laser 2";
    EXPECT_TRUE(PrintConditionsStore::chkSave(c, copy));

    // Another terminal changes a column this screen leaves alone.
    exec("UPDATE 大会設定 SET 大会名印刷 = 2");
    ASSERT_TRUE(PrintConditionsStore::Save_Data(c, copy));
    EXPECT_EQ(setting("学校").toInt(), 3);
    EXPECT_EQ(setting("ラップ").toInt(), 2);
    EXPECT_EQ(setting("iBaseAge").toInt(), 2);
    EXPECT_EQ(setting("新記録上段").toInt(), 200);
    EXPECT_EQ(setting("新記録上段カナ").toString(), "B");
    EXPECT_EQ(setting("新記録下段").toInt(), 3);
    EXPECT_EQ(setting("新記録下段カナ").toString(), "");
    EXPECT_EQ(setting("大会名印刷").toInt(), 2);  // kept
    EXPECT_EQ(scalar("SELECT count(*) FROM 加盟団体").toInt(), 2);
    EXPECT_EQ(scalar("SELECT 加盟団体名称 FROM 加盟団体 WHERE 加盟団体番号 = 2").toString(), "青森,弘前");
    EXPECT_EQ(printer2nd(), "Laser 2");
    EXPECT_EQ(copy.学校, 3);  // the copy follows the save
    // So do the choices, with the other's change; the printer stays chosen.
    EXPECT_EQ(c.options["大会名印刷"], 2);
    EXPECT_EQ(c.options["学校"], 3);
    EXPECT_EQ(c.upper, 200);
    EXPECT_EQ(c.printer2nd, "Laser 2");
    EXPECT_FALSE(PrintConditionsStore::chkSave(c, copy));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // Saving again with the same numbering leaves the member bodies alone.
    exec("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (99, '手入力')");
    c.options["学校"] = 1;
    ASSERT_TRUE(PrintConditionsStore::Save_Data(c, copy));
    EXPECT_EQ(scalar("SELECT count(*) FROM 加盟団体").toInt(), 3);
    EXPECT_FALSE(PrintConditionsStore::chkSave(c, copy));
}

// A new meet has no member bodies: the first save fills them from the list of the
// numbering it uses, though the numbering did not change; without a list the print
// options are saved all the same, and the save says that no member body was registered,
// naming the list and the folder it looks in.
TEST_F(PrintConditionsTest, AMeetWithoutMemberBodiesGetsThemFromItsList) {
    exec("DELETE FROM 加盟団体");
    PrintChoices c = PrintChoices::from(copy);
    c.options["学校"] = 3;
    QString notRegistered;
    ASSERT_TRUE(PrintConditionsStore::Save_Data(c, copy, &notRegistered));  // no NEWNO.txt yet
    EXPECT_EQ(setting("学校").toInt(), 3);
    EXPECT_EQ(scalar("SELECT count(*) FROM 加盟団体").toInt(), 0);
    EXPECT_EQ(notRegistered, "加盟団体は登録されていません。\r\nNEWNO.txt が見つかりません。\r\nフォルダ：" +
                                 QDir::toNativeSeparators(gsAppPath) +
                                 "\r\n一覧をこのフォルダに置いて、もう一度保存してください。");
    EXPECT_TRUE(boxes.prompts().isEmpty());  // the screen says it

    writeList("NEWNO.txt", "01北海道\r\n13東京\r\n");
    ASSERT_TRUE(PrintConditionsStore::Save_Data(c, copy, &notRegistered));
    EXPECT_EQ(scalar("SELECT count(*) FROM 加盟団体").toInt(), 2);
    EXPECT_EQ(scalar("SELECT 加盟団体名称 FROM 加盟団体 WHERE 加盟団体番号 = 13").toString(), "東京");
    EXPECT_EQ(notRegistered, "");
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(PrintConditionsTest, ABadMemberListRollsEverythingBackAndLeavesThePrinter) {
    exec("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (50, '旧')");
    writeList("OLDNO.txt", "01北海道\r\n\r\nAA青森\r\n");
    PrintChoices c = PrintChoices::from(copy);
    c.options["iUseDantai"] = 1;
    c.options["学校"] = 4;
    c.printer2nd = "Laser 2";
    EXPECT_FALSE(PrintConditionsStore::Save_Data(c, copy));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("[Save_Data:0]"));
    EXPECT_TRUE(boxes.prompts()[0].contains("3行目")) << boxes.prompts()[0].toStdString();
    EXPECT_NE(setting("学校").toInt(), 4);
    EXPECT_EQ(scalar("SELECT 加盟団体名称 FROM 加盟団体").toString(), "旧");
    EXPECT_EQ(printer2nd(), "");
    EXPECT_EQ(scalar("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0").toInt(), 0);
}

TEST_F(PrintConditionsTest, AMemberBodyListIsReadAsOtherProgramsSaveItOrRefusedWithNothingReplaced) {
    const auto bodies = [this] {
        return scalar("SELECT GROUP_CONCAT(加盟団体番号 || '|' || 加盟団体名称, ';')"
                      " FROM (SELECT * FROM 加盟団体 ORDER BY 加盟団体番号)")
            .toString();
    };
    for (const TextFileKind& kind : textFileKinds({QStringLiteral("01北海道"), QStringLiteral("02青森,弘前")}, false)) {
        SCOPED_TRACE(kind.name.toStdString());
        // The meet on the new numbering with its own member bodies; the change to the old
        // numbering rebuilds them from OLDNO.txt.
        exec("DELETE FROM 加盟団体");
        exec("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (50, '旧')");
        exec("UPDATE 大会設定 SET iUseDantai = 2");
        ASSERT_TRUE(funGetGameSetting(copy));
        QFile f(folder.file("OLDNO.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kind.bytes);
        f.close();
        PrintChoices c = PrintChoices::from(copy);
        c.options["iUseDantai"] = 1;
        boxes.clear();
        const bool saved = PrintConditionsStore::Save_Data(c, copy);
        if (kind.readable) {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(boxes.prompts().isEmpty());
            EXPECT_EQ(bodies(), QStringLiteral("1|北海道;2|青森,弘前"));
            continue;
        }
        if (kind.name == u"cut inside its first line") {  // "01北": a list of one member body, read as it stands
            EXPECT_TRUE(saved);
            EXPECT_EQ(bodies(), QStringLiteral("1|北"));
            continue;
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(boxes.prompts().size(), 1);
        const QString where = "\r\nフォルダ：" + QDir::toNativeSeparators(gsAppPath);
        if (kind.name == u"UTF-8")
            EXPECT_EQ(boxes.prompts()[0], QStringLiteral("[Save_Data:0]OLDNO.txt：文字コードがシフトJISではありません（UTF-8）。"
                                                         "シフトJIS（CP932）で保存して下さい") + where);
        if (kind.name == u"empty")
            EXPECT_EQ(boxes.prompts()[0], QStringLiteral("[Save_Data:0]データがみつかりませんでした\r\n（OLDNO.txt）") + where);
        EXPECT_TRUE(boxes.prompts()[0].endsWith(where)) << boxes.prompts()[0].toStdString();
        EXPECT_EQ(bodies(), QStringLiteral("50|旧"));
        EXPECT_EQ(setting("iUseDantai").toInt(), 2);
    }
}

TEST_F(PrintConditionsTest, ARefusedMarkAndAMissingRowSaveNothing) {
    PrintChoices c = PrintChoices::from(copy);
    c.options["学校"] = 4;
    c.printer2nd = "Laser 2";
    otherTerminalHolds(1021);
    EXPECT_FALSE(PrintConditionsStore::Save_Data(c, copy));
    EXPECT_EQ(boxes.prompts().last(), funWriteMarkRefusal(1021));
    exec("DELETE FROM ACCESS_TABLE");
    exec("DELETE FROM 大会設定");
    EXPECT_FALSE(PrintConditionsStore::Save_Data(c, copy));
    EXPECT_TRUE(boxes.prompts().last().startsWith("[Save_Data:大会設定の管理ﾃｰﾌﾞﾙがありません。"));
    EXPECT_EQ(printer2nd(), "");
    // Nothing saved: the edits are still the screen's, and the choices stay.
    EXPECT_EQ(c.options["学校"], 4);
    EXPECT_TRUE(PrintConditionsStore::chkSave(c, copy));
}

// Every way a save of the print conditions can fail shows its message once the save has
// let go of its transaction and write marks, so that no other terminal's save waits on
// the lock while the box is open, and saves nothing.
TEST_F(PrintConditionsTest, AFailedSaveShowsItsMessageWithNothingHeld) {
    struct Case {
        const char* name;
        const char* prepare;  // SQL run on the meet before the save; empty: none
        const char* undo;     // SQL that puts the meet back after it; empty: none
        bool numbering;       // the save changes the numbering of the member bodies
        const char* list;     // OLDNO.txt as written; nullptr: no list
        const char* starts;   // how the message starts
    };
    const Case cases[] = {
        {"the list of the new numbering is missing", "", "", true, nullptr, "[Save_Data:0]OLDNO.txt"},
        {"the list of the new numbering is bad", "", "", true, "01北海道\r\nAA青森\r\n", "[Save_Data:0]"},
        {"the member bodies cannot be replaced", "ALTER TABLE 加盟団体 RENAME TO 加盟団体退避",
         "ALTER TABLE 加盟団体退避 RENAME TO 加盟団体", true, "01北海道\r\n", "[Save_Data:"},
        {"the member bodies cannot be counted", "ALTER TABLE 加盟団体 RENAME TO 加盟団体退避",
         "ALTER TABLE 加盟団体退避 RENAME TO 加盟団体", false, nullptr, "[Save_Data:"},
        {"the settings row is gone", "DELETE FROM 大会設定", "", false, nullptr,
         "[Save_Data:大会設定の管理ﾃｰﾌﾞﾙがありません。"},
    };
    int levelWhenShown = -1;
    qint64 marksWhenShown = -1;
    boxes.whileShown([&](const MsgBoxRequest&) {
        levelWhenShown = gwsMain.transactionLevel();
        marksWhenShown = scalar("SELECT COUNT(*) FROM ACCESS_TABLE WHERE フラグ <> 0").toLongLong();
    });
    ASSERT_EQ(copy.iUseDantai, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder.file("OLDNO.txt"));
        if (c.list) writeList("OLDNO.txt", QString::fromUtf8(c.list));
        if (*c.prepare) exec(QString::fromUtf8(c.prepare));
        boxes.clear();
        levelWhenShown = marksWhenShown = -1;
        PrintChoices choices = PrintChoices::from(copy);
        choices.options["学校"] = 4;
        if (c.numbering) choices.options["iUseDantai"] = 1;
        EXPECT_FALSE(PrintConditionsStore::Save_Data(choices, copy));
        ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join('|').toStdString();
        EXPECT_TRUE(boxes.prompts()[0].startsWith(QString::fromUtf8(c.starts))) << boxes.prompts()[0].toStdString();
        EXPECT_EQ(levelWhenShown, 0);
        EXPECT_EQ(marksWhenShown, 0);
        if (*c.undo) exec(QString::fromUtf8(c.undo));
        EXPECT_EQ(scalar("SELECT count(*) FROM 大会設定 WHERE 学校 = 4").toInt(), 0);
        EXPECT_EQ(scalar("SELECT count(*) FROM 大会設定 WHERE iUseDantai = 1").toInt(), 0);
    }
}

// Closing the screen asks about the screen's own changes alone: what another terminal
// stored since, or a row that cannot be read now, is no change of the screen, and never
// hides one.
TEST_F(PrintConditionsTest, TheChangeCheckComparesWithWhatTheScreenLoaded) {
    PrintChoices c = PrintChoices::from(copy);
    otherTerminalRuns("UPDATE 大会設定 SET 備考欄 = 2, 新記録上段 = -2");
    EXPECT_FALSE(PrintConditionsStore::chkSave(c, copy));
    exec("ALTER TABLE 大会設定 RENAME TO 大会設定退避");
    EXPECT_FALSE(PrintConditionsStore::chkSave(c, copy));
    c.options["ラップ"] = 3;
    EXPECT_TRUE(PrintConditionsStore::chkSave(c, copy));
    c.options["ラップ"] = copy.ラップ;
    c.lower = -1;
    EXPECT_TRUE(PrintConditionsStore::chkSave(c, copy));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(PrintConditionsTest, AnUnknownStoredRecordLineStillSaves) {
    exec("UPDATE 大会設定 SET 新記録上段 = 900");
    ASSERT_TRUE(funGetGameSetting(copy));
    PrintChoices c = PrintChoices::from(copy);
    EXPECT_FALSE(PrintConditionsStore::chkSave(c, copy));
    c.options["学校"] = 2;
    ASSERT_TRUE(PrintConditionsStore::Save_Data(c, copy));
    EXPECT_EQ(setting("学校").toInt(), 2);
    EXPECT_EQ(setting("新記録上段").toInt(), 900);
}
