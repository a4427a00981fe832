#pragma once
// A meet made from the template with a few events seeded by hand: rows of 記録マスター
// for individual and relay heats and alternates, with their swimmers and teams.
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "SheetMeet.h"
#include "platform/print/RecordingTarget.h"
#include "report/ReportRegistry.h"

// Names as other programs store them, and as the text files write them: padded with
// half-width blanks (fixed-width files), with full-width blanks inside, before or after
// (a name set out by hand, a field another system filled with full-width blanks), or a
// full-width blank alone. Only the single-byte blanks go.
struct PaddedName {
    const char* stored;
    const char* written;
};
inline constexpr PaddedName kPaddedNames[] = {
    {"山田　太郎  ", "山田　太郎"}, {"  山田太郎", "山田太郎"}, {"　山田太郎", "　山田太郎"},
    {"山田太郎　　 ", "山田太郎　　"}, {"　", "　"},        {" 　 ", "　"},
};

class StartListMeetTest : public SheetMeetTest {
protected:
    // The text drawn at (x, y) on a page, or a null text.
    static QString at(const RecordingTarget& t, int page, double x, double y) {
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return text.text;
        return QString();
    }

    void SetUp() override {
        SheetMeetTest::SetUp();
        gsRptID = QStringLiteral("Rpt030200");
        glPrtPara[1] = 1;
        glPrtPara[2] = 999;
        set("使用水路予選", 8);
        set("使用水路タイム決勝", 8);
        set("使用水路準決勝", 8);
        set("使用水路決勝", 8);
        set("大会名印刷", 1);
        set("大会名1", QStringLiteral("第１回春季水泳大会"));
        set("団体名", 1);
        set("学校", 1);
        set("新記録上段", 0);
        set("新記録下段", 0);
        set("基準日", QStringLiteral("2026/04/01"));
        gdbMain.Execute(QStringLiteral("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (13, '東京')"));
    }

    void addEvent(qint32 uid, qint32 number, const QString& stroke, const QString& round, int heats,
                  int sex = 1, qint32 yosenUid = 0) {
        gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別, "
                                       "クラス番号, 予決, lYosenUID) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                        {uid, number, number, heats, stroke, QStringLiteral(" 100m"), sex, round, yosenUid});
    }
    void addSwimmer(qint32 number, const QString& name, const QString& kana, const QString& school = "高校",
                    int grade = 2, const QString& birth = "2009/05/01") {
        gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属名称１, 学校, "
                                       "学年, 生年月日, 加盟団体番号) VALUES (?, 1, ?, ?, 1, ?, ?, ?, ?, 13)"),
                        {number, name, kana, QStringLiteral("辰巳ＳＣ"), school, grade, birth});
    }
    void addTeam(qint32 number, const QString& name, const QString& kana) {
        gdbMain.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 学校) "
                                       "VALUES (?, ?, ?, 13, '高校')"),
                        {number, name, kana});
    }
    // A row of 記録マスター from its columns by name.
    void insertRecordRow(const QVariantMap& columns) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (") + columns.keys().join(u',') + QStringLiteral(") VALUES (") +
                            marks.join(u',') + u')',
                        columns.values());
    }
    void addRow(qint32 uid, int heat, int lane, qint32 number, const QString& entry = " 1:01.23",
                const QString& prev = QString(), int status = 0, const QString& mark = QString(),
                std::array<qint32, 4> legs = {0, 0, 0, 0}) {
        gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, 事由入力ステータス, エントリータイム, "
                                       "予選タイム, 棄権印刷マーク, 引継タイム１, 第１泳者, 第２泳者, 第３泳者, 第４泳者) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?)"),
                        {uid, heat, lane, number, status, entry, prev.isNull() ? QVariant() : QVariant(prev),
                         mark.isNull() ? QVariant() : QVariant(mark), legs[0], legs[1], legs[2], legs[3]});
    }
};
