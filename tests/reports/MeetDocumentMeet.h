#pragma once
// A meet for the meet documents: two days (2026/05/03 and 2026/05/04) with events on
// both pool sides, one event on neither side, classes, pool conditions and a remark,
// stored as the programme screen and the settings screens store them (padded texts,
// "yyyy/mm/dd" days, "hh:mm" start times). Helpers to find what a page printed where.
#include <QDate>

#include "SheetMeet.h"
#include "platform/print/RecordingTarget.h"
#include "report/ProgrammeGridSource.h"

class MeetDocumentMeetTest : public SheetMeetTest {
protected:
    void SetUp() override {
        SheetMeetTest::SetUp();
        gsFontName1 = QStringLiteral("ＭＳ ゴシック");
        gsFontName2 = QStringLiteral("ＭＳ 明朝");
        set("大会名1", QStringLiteral("第１回春季水泳競技大会"));
        set("大会名2", QStringLiteral("兼　県選手権選考会"));
        set("開催地", QStringLiteral("東京辰巳"));
        set("sKaijo", QStringLiteral("国際水泳場"));
        set("始期間", QStringLiteral("2026/05/03"));
        set("終期間", QStringLiteral("2026/05/04"));
        set("備考", QStringLiteral("招集は競技開始の３０分前までに行うこと。"));
        set("印刷用競技番号", 1);
    }

    struct Event {
        qint32 uid = 0;
        qint32 number = 0;
        QVariant printNo;  // Null: as number
        int sex = 1;
        QString distance = QStringLiteral(" 100m");
        QString stroke = QStringLiteral("自由形");
        QString round = QStringLiteral("予選");
        int heats = 1;
        QVariant classNo = 0;
        QString day = QStringLiteral("2026/05/03");
        QVariant time = QStringLiteral("09:30");
        int side = 1;
    };
    void event(const Event& e) {
        gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別, クラス番号, "
                                       "予決, 日付, 時間, 競技面, 午前午後, lYosenUID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                        {e.uid, e.number, e.printNo.isValid() ? e.printNo : QVariant(e.number), e.heats, e.stroke,
                         e.distance, e.sex, e.classNo, e.round, e.day, e.time, e.side});
    }
    void pool(const QString& day, const QString& time, const QString& weather, double air, double water, double humidity) {
        gdbMain.Execute(QStringLiteral("INSERT INTO プールコンディション (日付, 時刻, 天気, 室温, 水温, 湿度) VALUES (?, ?, ?, ?, ?, ?)"),
                        {day, time, weather, air, water, humidity});
    }
    void pointTable(qint32 number, const QVariantList& points) {
        QString columns = QStringLiteral("FLDA, FLDV");
        QString marks = QStringLiteral("?, ?");
        QVariantList values{number, QStringLiteral("表%1").arg(number)};
        for (int p = 0; p < points.size(); ++p) {
            columns += QStringLiteral(", FLD") + QChar(char16_t(u'B' + p));
            marks += QStringLiteral(", ?");
            values << points[p];
        }
        gdbMain.Execute(QStringLiteral("INSERT INTO SWPNT (%1) VALUES (%2)").arg(columns, marks), values);
    }

    // The fixture meet. Day 1: side A 1 男子 100m 自由形 予選 (3 heats, class 1), 2 女子
    // 200m 平泳ぎ タイム決勝, 3 混合 200m リレー 決勝 (no start time); side B 4 男子 50m
    // 背泳ぎ スイムオフ (printed number 0), 5 女子 400m 個人メドレー タイム決勝 (class 2);
    // on neither side 9 男子 1500m 自由形 タイム決勝. Day 2: side A 6 女子 100m バタフライ 決勝;
    // side B 7 男子 100m 自由形 決勝 and 8 女子 50m 自由形 決勝.
    void twoDayMeet() {
        addClasses(2);
        event({.uid = 101, .number = 1, .heats = 3, .classNo = 1});
        event({.uid = 102, .number = 2, .sex = 2, .distance = QStringLiteral(" 200m"), .stroke = QStringLiteral("平泳ぎ"),
               .round = QStringLiteral("タイム決勝"), .heats = 2, .time = QStringLiteral("10:15")});
        event({.uid = 103, .number = 3, .sex = 3, .distance = QStringLiteral(" 200m"), .stroke = QStringLiteral("リレー"),
               .round = QStringLiteral("決勝"), .time = QVariant()});
        event({.uid = 40104, .number = 4, .printNo = 0, .distance = QStringLiteral("  50m"),
               .stroke = QStringLiteral("背泳ぎ"), .round = QStringLiteral("スイムオフ"), .time = QStringLiteral("11:00"),
               .side = 2});
        event({.uid = 105, .number = 5, .sex = 2, .distance = QStringLiteral(" 400m"), .stroke = QStringLiteral("個人メドレー"),
               .round = QStringLiteral("タイム決勝"), .heats = 12, .classNo = 2, .time = QStringLiteral("09:30"), .side = 2});
        event({.uid = 109, .number = 9, .distance = QStringLiteral("1500m"), .round = QStringLiteral("タイム決勝"),
               .time = QStringLiteral("15:00"), .side = 0});
        event({.uid = 106, .number = 6, .sex = 2, .stroke = QStringLiteral("バタフライ"), .round = QStringLiteral("決勝"),
               .day = QStringLiteral("2026/05/04"), .time = QStringLiteral("14:00")});
        event({.uid = 107, .number = 7, .round = QStringLiteral("決勝"), .day = QStringLiteral("2026/05/04"),
               .time = QStringLiteral("14:10"), .side = 2});
        event({.uid = 108, .number = 8, .sex = 2, .distance = QStringLiteral("  50m"), .round = QStringLiteral("決勝"),
               .day = QStringLiteral("2026/05/04"), .time = QStringLiteral("14:20"), .side = 2});
        pool(QStringLiteral("2026/05/03"), QStringLiteral("09:00"), QStringLiteral("晴れ"), 28, 27.5, 60);
        pool(QStringLiteral("2026/05/03"), QStringLiteral("12:00"), QStringLiteral("曇り"), 29, 27.5, 65);
        pool(QStringLiteral("2026/05/04"), QStringLiteral("09:00"), QStringLiteral("雨"), 26, 27.3, 80);
    }

    // The whole meet as the period of the day timetables.
    static void wholeMeet() {
        gdtPeriod = {QDate(2026, 5, 3), QDate(2026, 5, 4)};
    }

    // The text drawn at (x, y) on a page, or a null text.
    static QString at(const RecordingTarget& t, int page, double x, double y) {
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return text.text;
        return QString();
    }
    // The recorded text of that content on a page, or nullptr.
    static const RecordingTarget::Text* find(const RecordingTarget& t, int page, const QString& text) {
        for (const auto& x : t.texts())
            if (x.page == page && x.text == text) return &x;
        return nullptr;
    }
    // The pages a printer job drew (each new page started between two).
    static int pages(const RecordingTarget& t) {
        int last = 0;
        for (const auto& x : t.texts()) last = std::max(last, x.page);
        return last;
    }
};

// The programme screen's selection as a test sets it.
class SelectedProgrammeRows : public ProgrammeGridSource {
public:
    std::vector<Row> rows;
    std::vector<Row> selectedProgrammeRows() const override { return rows; }
};
