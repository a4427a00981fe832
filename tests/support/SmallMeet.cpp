#include "SmallMeet.h"

#include "platform/db/MeetConnection.h"

namespace {

const char* const kTables[] = {
    "CREATE TABLE 大会設定 (大会名1 TEXT(70), 大会名2 TEXT(60), 開催地 TEXT(60), 始期間 TEXT(10) COLLATE BINARY,"
    " 終期間 TEXT(10) COLLATE BINARY, 備考 LONGTEXT, クラス分け BOOLEAN, プール SMALLINT, タッチ板 SMALLINT,"
    " 使用水路予選 SMALLINT, 使用水路タイム決勝 SMALLINT, 使用水路決勝 SMALLINT, 組内最少人数 SMALLINT,"
    " 選手使用所属 SMALLINT, 選手エントリーチェック SMALLINT, 大会名印刷 SMALLINT, 備考欄 SMALLINT,"
    " プールコンディション SMALLINT, 新記録上段 SMALLINT, 新記録上段カナ TEXT(2), 新記録下段 SMALLINT,"
    " 新記録下段カナ TEXT(2), 団体名 SMALLINT, 学校 SMALLINT, ラップ SMALLINT, 印刷用競技番号 SMALLINT,"
    " sKaijo TEXT(50), 使用水路準決勝 SMALLINT, iHan SMALLINT, iHan1 SMALLINT, iHan2 SMALLINT, iHan3 SMALLINT,"
    " bAve BOOLEAN, bMultiClass BOOLEAN, iMultiClass2 SMALLINT, bStartList BOOLEAN, iStartListPrint SMALLINT,"
    " iUseDantai SMALLINT, FLDB SMALLINT, FLDC SMALLINT, FLDD SMALLINT, FLDE SMALLINT, FLDF SMALLINT,"
    " iLMode1 SMALLINT, iLMode2 SMALLINT, iLSecond SMALLINT, iLSet SMALLINT, iLCount SMALLINT,"
    " 基準日 TEXT(10) COLLATE BINARY, bNew BOOLEAN, iBaseAge SMALLINT, P4Relay BOOLEAN)",
    "CREATE TABLE レーンボックス (番号 SMALLINT NOT NULL, レーンボックス SMALLINT, 班組使用水路 BOOLEAN,"
    " PRIMARY KEY (番号))",
    "CREATE TABLE プログラム (UID LONG NOT NULL, 競技番号 LONG, 印刷用番号 SMALLINT, 組 SMALLINT, 種目 TEXT(14),"
    " 距離 TEXT(5) COLLATE BINARY, 性別 SMALLINT, クラス番号 SMALLINT, 予決 TEXT(10), 日付 TEXT(10) COLLATE BINARY,"
    " 時間 TEXT(8) COLLATE BINARY, 競技面 SMALLINT, 午前午後 SMALLINT, Point SMALLINT, 計算 BOOLEAN,"
    " lYosenUID LONG, PRIMARY KEY (UID))",
    "CREATE TABLE 選手マスター (選手番号 LONG NOT NULL, 性別 SMALLINT, 氏名 TEXT(60), カナ TEXT(30),"
    " 所属１ SMALLINT, 所属２ SMALLINT, 所属３ SMALLINT, 所属名称１ TEXT(32), 所属名称２ TEXT(32),"
    " 所属名称３ TEXT(32), 主所属 SMALLINT, 学校 TEXT(4), 学年 SMALLINT, 生年月日 TEXT(10) COLLATE BINARY,"
    " PRIMARY KEY (選手番号))",
    "CREATE TABLE 団体 (団体番号 LONG NOT NULL, 団体名 TEXT(20), カナ TEXT(20), PRIMARY KEY (団体番号))",
    "CREATE TABLE 加盟団体 (加盟団体番号 SMALLINT NOT NULL, 加盟団体名称 TEXT(24), PRIMARY KEY (加盟団体番号))",
    "CREATE TABLE クラス (番号 SMALLINT NOT NULL, クラス名称 TEXT(64), カナ TEXT(20), PRIMARY KEY (番号))",
    "CREATE TABLE 新記録 (記録区分番号 LONG NOT NULL, 記録名称番号 LONG NOT NULL, 性別 SMALLINT NOT NULL,"
    " 種目 TEXT(14) NOT NULL, 距離 TEXT(5) COLLATE BINARY NOT NULL, 記録 TEXT(8) COLLATE BINARY,"
    " PRIMARY KEY (記録区分番号, 記録名称番号, 性別, 種目, 距離))",
    "CREATE TABLE mt1000 (D0150 LONG DEFAULT 0)",
    "CREATE TABLE mt1100 (sKind TEXT(14), iSort SMALLINT NOT NULL, iTable SMALLINT, PRIMARY KEY (iSort))",
    "CREATE TABLE mt1200 (sDis TEXT(5) COLLATE BINARY, iSort SMALLINT NOT NULL, iTable SMALLINT, PRIMARY KEY (iSort))",
    "CREATE TABLE mt1300 (sGaku TEXT(4), sGakuR TEXT(4), iSort SMALLINT NOT NULL, iSt SMALLINT, iEd SMALLINT,"
    " PRIMARY KEY (iSort))",
    "CREATE TABLE mt1400 (sYoketu TEXT(10), iSort SMALLINT NOT NULL, PRIMARY KEY (iSort))",
    "CREATE TABLE 学種年齢 (学種 TEXT(4) NOT NULL, 学年 SMALLINT NOT NULL, 年齢 SMALLINT, PRIMARY KEY (学種, 学年))",
    "CREATE TABLE CLASS (性別 SMALLINT NOT NULL, クラス年齢 SMALLINT NOT NULL, 種目 SMALLINT NOT NULL,"
    " 距離 SMALLINT NOT NULL, クラス SMALLINT NOT NULL, タイム TEXT(8) COLLATE BINARY,"
    " PRIMARY KEY (性別, クラス年齢, 種目, 距離, クラス))",
    "CREATE TABLE CLASSAGE (性別 SMALLINT NOT NULL, クラス年齢 SMALLINT, 年齢 SMALLINT NOT NULL,"
    " PRIMARY KEY (性別, 年齢))",
};

}  // namespace

SmallMeet::SmallMeet() {
    gwsMain = Workspace();
    gwsMain.setBusyTimeout(50);
    gdbMain = gwsMain.CreateDatabase(path());
    for (const char* sql : kTables) gdbMain.Execute(QString::fromUtf8(sql));

    exec("INSERT INTO 大会設定 (大会名1, 大会名2, 開催地, 始期間, 終期間, 備考, クラス分け, プール, タッチ板,"
         " 使用水路予選, 使用水路タイム決勝, 使用水路決勝, 組内最少人数, 選手使用所属, 選手エントリーチェック,"
         " 大会名印刷, 備考欄, プールコンディション, 新記録上段, 新記録下段, 団体名, 学校, ラップ, 印刷用競技番号,"
         " sKaijo, 使用水路準決勝, iHan, iHan1, iHan2, iHan3, bAve, bMultiClass, iMultiClass2, bStartList,"
         " iStartListPrint, iUseDantai, FLDB, FLDC, FLDD, FLDE, FLDF, iLMode1, iLMode2, iLSecond, iLSet, iLCount,"
         " 基準日, bNew, iBaseAge, P4Relay) VALUES ('', '', '', '', '', '', 0, 1, 1, 8, 8, 8, 3, 1, 1, 1, 1, 1,"
         " 0, 0, 1, 1, 1, 2, '', 8, 1, 1, 1, 1, 0, 0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 5, 1, 1, NULL, 0, NULL, 0)");
    for (int lane = 1; lane <= 10; ++lane)
        exec("INSERT INTO レーンボックス VALUES (?, ?, 1)", {lane, lane % 10});
    exec("INSERT INTO mt1000 VALUES (0)");
    const QVariantList strokes[] = {{"自由形", 1, 1}, {"背泳ぎ", 2, 1}, {"平泳ぎ", 3, 1}, {"バタフライ", 4, 1},
                                    {"個人メドレー", 5, 1}, {"リレー", 6, 2}, {"メドレーリレー", 7, 2}};
    for (const QVariantList& r : strokes) exec("INSERT INTO mt1100 VALUES (?, ?, ?)", r);
    const QVariantList distances[] = {{"  25m", 1, 1}, {"  50m", 2, 1}, {" 100m", 3, 2}, {" 200m", 4, 2},
                                      {" 400m", 5, 2}, {" 800m", 6, 2}, {"1500m", 7, 1}};
    for (const QVariantList& r : distances) exec("INSERT INTO mt1200 VALUES (?, ?, ?)", r);
    const QVariant null;
    const QVariantList schools[] = {{"小学", "小", 1, 1, 6}, {"中学", "中", 2, 1, 3}, {"高校", "高", 3, 1, 3},
                                    {"大学", "大", 4, 1, 8}, {"一般", null, 5, null, null},
                                    {"高専", "高専", 6, 1, 5}};
    for (const QVariantList& r : schools) exec("INSERT INTO mt1300 VALUES (?, ?, ?, ?, ?)", r);
    const QVariantList rounds[] = {{"予選", 1}, {"タイム決勝", 2}, {"決勝", 3}, {"Ｂ決勝", 4},
                                   {"スイムオフ", 5}, {"準決勝", 6}, {"Ａ決勝", 7}};
    for (const QVariantList& r : rounds) exec("INSERT INTO mt1400 VALUES (?, ?)", r);
    const struct { const char* school; int grades; int baseAge; } grades[] = {
        {"小学", 6, 6}, {"中学", 3, 12}, {"高校", 3, 15}, {"高専", 5, 15}, {"大学", 8, 18}};
    for (const auto& g : grades)
        for (int n = 1; n <= g.grades; ++n)
            exec("INSERT INTO 学種年齢 VALUES (?, ?, ?)", {QString::fromUtf8(g.school), n, g.baseAge + n});
}

SmallMeet::~SmallMeet() {
    if (gdbMain.isOpen()) gdbMain.Close();
    gdbMain = Database();
    gwsMain = Workspace();
}

void SmallMeet::exec(const QString& sql, const QVariantList& params) {
    gdbMain.Execute(sql, params);
}

Database SmallMeet::openSecondTerminal(Workspace& ws) const {
    ws.setBusyTimeout(50);
    return ws.OpenDatabase(path());
}
