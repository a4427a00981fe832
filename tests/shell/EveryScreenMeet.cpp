/*
 * Fills the database with one made-up swimming meet for the screens to show: settings, classes,
 * bodies, clubs, forty swimmers, five events with lanes and laps, records, pool conditions and
 * point tables. The constructor writes the rows step by step, and the steps share plain numbers
 * instead of looking rows up, so a club, body or swimmer number changed in one step must be
 * changed in those that use it. points() has to follow events(), since it updates a program row
 * written there. Construction calculates no points; calculatePoints() does that when called on the
 * finished meet.
 */
#include "EveryScreenMeet.h"

#include "common/TimeText.h"
#include "points/EventPointCalc.h"
#include "points/PointTotals.h"
#include "meet/GameSetting.h"
#include "meet/ProgSetting.h"

namespace {

// The name has a full-width space between surname and given name; the kana is half-width with an
// ordinary space.
struct Person {
    const char16_t* name;
    const char16_t* kana;
};

// Long names as meets have them (up to ten characters), a surname the CP932 code cannot hold among them.
const Person kMen[] = {
    {u"長谷川　健太郎", u"ﾊｾｶﾞﾜ ｹﾝﾀﾛｳ"},         {u"勅使河原　隆之介", u"ﾃｼｶﾞﾜﾗ ﾘｭｳﾉｽｹ"},
    {u"ワイズマン　ジョージ", u"ﾜｲｽﾞﾏﾝ ｼﾞｮｰｼﾞ"}, {u"小比類巻　翔太郎", u"ｺﾋﾙｲﾏｷ ｼｮｳﾀﾛｳ"},
    {u"五十嵐　龍之介", u"ｲｶﾞﾗｼ ﾘｭｳﾉｽｹ"},         {u"宇佐美　将太郎", u"ｳｻﾐ ｼｮｳﾀﾛｳ"},
    {u"東海林　慎之介", u"ｼｮｳｼﾞ ｼﾝﾉｽｹ"},          {u"\U00020BB7田　蒼真", u"ﾖｼﾀﾞ ｿｳﾏ"},
    {u"佐々木　大輔", u"ｻｻｷ ﾀﾞｲｽｹ"},             {u"髙橋　悠真", u"ﾀｶﾊｼ ﾕｳﾏ"},
    {u"渡邊　健二", u"ﾜﾀﾅﾍﾞ ｹﾝｼﾞ"},               {u"小野寺　匠", u"ｵﾉﾃﾞﾗ ﾀｸﾐ"},
    {u"西村　和樹", u"ﾆｼﾑﾗ ｶｽﾞｷ"},                {u"松本　拓海", u"ﾏﾂﾓﾄ ﾀｸﾐ"},
    {u"山口　陸斗", u"ﾔﾏｸﾞﾁ ﾘｸﾄ"},                {u"中島　颯太", u"ﾅｶｼﾞﾏ ｿｳﾀ"},
    {u"井上　大和", u"ｲﾉｳｴ ﾔﾏﾄ"},                 {u"木村　蓮", u"ｷﾑﾗ ﾚﾝ"},
    {u"林　悠人", u"ﾊﾔｼ ﾕｳﾄ"},                    {u"清水　湊", u"ｼﾐｽﾞ ﾐﾅﾄ"},
};
const Person kWomen[] = {
    {u"西園寺　真理子", u"ｻｲｵﾝｼﾞ ﾏﾘｺ"},           {u"ファンデル　エマ", u"ﾌｧﾝﾃﾞﾙ ｴﾏ"},
    {u"小笠原　明日香", u"ｵｶﾞｻﾜﾗ ｱｽｶ"},           {u"八重樫　美智子", u"ﾔｴｶﾞｼ ﾐﾁｺ"},
    {u"勅使河原　結衣", u"ﾃｼｶﾞﾜﾗ ﾕｲ"},            {u"宇都宮　奈々子", u"ｳﾂﾉﾐﾔ ﾅﾅｺ"},
    {u"長谷川　ひかり", u"ﾊｾｶﾞﾜ ﾋｶﾘ"},            {u"五十嵐　さくら", u"ｲｶﾞﾗｼ ｻｸﾗ"},
    {u"佐藤　美咲", u"ｻﾄｳ ﾐｻｷ"},                  {u"鈴木　陽菜", u"ｽｽﾞｷ ﾋﾅ"},
    {u"高田　結菜", u"ﾀｶﾀﾞ ﾕｲﾅ"},                 {u"田中　葵", u"ﾀﾅｶ ｱｵｲ"},
    {u"伊藤　凛", u"ｲﾄｳ ﾘﾝ"},                     {u"渡辺　芽依", u"ﾜﾀﾅﾍﾞ ﾒｲ"},
    {u"山本　彩花", u"ﾔﾏﾓﾄ ｱﾔｶ"},                 {u"中村　心春", u"ﾅｶﾑﾗ ｺﾊﾙ"},
    {u"小林　莉子", u"ｺﾊﾞﾔｼ ﾘｺ"},                 {u"加藤　紬", u"ｶﾄｳ ﾂﾑｷﾞ"},
    {u"吉田　杏奈", u"ﾖｼﾀﾞ ｱﾝﾅ"},                 {u"山田　美月", u"ﾔﾏﾀﾞ ﾐﾂｷ"},
};
// Both name tables have exactly this many rows and swimmers() indexes them up to it, so raising it
// without adding names to both reads past their ends.
constexpr int kPerSex = 20;
constexpr int kFirstMan = 1001;    // 1001..1020
constexpr int kFirstWoman = 2001;  // 2001..2020

// Clubs are dealt out by index modulo the table's length, and a club's 所属番号 is its index plus one.
// Reordering the table therefore renames the clubs of swimmers and relay teams alike.
const char16_t* const kClubs[] = {
    u"イトマン東京本部", u"セントラル辰巳", u"コナミ本店ＳＣ",
    u"ルネサンス川崎", u"都立大島海洋国際高", u"ＪＳＳ宝塚ＳＣ",
};
constexpr int kClubs_ = int(std::size(kClubs));

QString text(const char16_t* s) { return QString::fromUtf16(s); }

// The stored time text of a time in hundredths: 8 characters, right-aligned.
QString stored(qint32 hundredths) { return funTimeFormat(hundredths).right(8); }

// The lap text of a swim of `metres` at an even pace, every `lapLength` metres.
QVariantMap laps(qint32 finalHundredths, int metres, int lapLength) {
    // Sixty slots of nine characters, one for every 25 m up to 1500 m; a slot that gets no lap
    // stays blank.
    QString lapSlots(540, u' ');
    // A lap past 1500 m would have no slot, so the loop stops there whatever the distance.
    for (int m = lapLength; m <= metres && m <= 1500; m += lapLength) {
        // The odd fifties come 0.17 s late so that the splits are not all equal. With 90237 over
        // 1500 m, 50 m gives 3007 + 17 = 3024 and 100 m gives 6015. Multiples of 100 m get no
        // offset, so the last lap of a 100, 400 or 1500 m swim equals its finishing time.
        const qint32 at = qint32(qint64(finalHundredths) * m / metres) + (m % 100 == 50 ? 17 : 0);
        // The slot follows the distance, not the lap's count: 25 m starts at 0, 50 m at 9, 100 m
        // at 27. Laps taken every 50 m thus leave the slots between them blank. Eight characters
        // and a space replace nine, which keeps the later slots in place.
        lapSlots.replace((m / 25 - 1) * 9, 9, stored(at) + QLatin1Char(' '));
    }
    // Each field takes twenty slots, 500 m of swimming, so ラップ２ begins with the 525 m slot.
    // LapCount is the laps swum and not the slots: 60 for 1500 m by 25, 2 for 100 m by 50.
    return {{"ラップ１", lapSlots.mid(0, 180)}, {"ラップ２", lapSlots.mid(180, 180)}, {"ラップ３", lapSlots.mid(360, 180)},
            {"LapCount", metres / lapLength}};
}

// Where both maps have a key, the value of b wins; a is a copy, so the caller's map stays as it
// was.
QVariantMap merged(QVariantMap a, const QVariantMap& b) {
    for (auto it = b.begin(); it != b.end(); ++it) a.insert(it.key(), it.value());
    return a;
}

// A 30-byte mark field holding one mark in its first 10-byte slot.
QString markText(const QString& mark) { return (mark + QString(10, u' ')).left(10 - mark.size()).leftJustified(30); }

}  // namespace

EveryScreenMeet::EveryScreenMeet() {
    settings();
    bodies();
    swimmers();
    events();
    records();
    points();
}

void EveryScreenMeet::settings() {
    setting("大会名1", QStringLiteral("第７８回全国高等学校総合体育大会水泳競技大会（競泳）"));
    setting("大会名2", QStringLiteral("兼　第７９回国民スポーツ大会東京都予選会"));
    setting("開催地", QStringLiteral("東京辰巳国際水泳場"));
    setting("sKaijo", QStringLiteral("東京アクアティクスセンター（メインプール）"));
    setting("始期間", QStringLiteral("2024/07/27"));
    setting("終期間", QStringLiteral("2024/07/29"));
    setting("基準日", QStringLiteral("2024/04/01"));
    setting("備考", QStringLiteral("競技開始　９時３０分　ウォーミングアップ　８時００分から"));
    setting("クラス分け", true);
    setting("プール", 2);
    setting("タッチ板", 2);
    setting("団体名", 1);
    setting("学校", 1);
    setting("ラップ", 2);
    setting("新記録上段", 6);
    setting("新記録上段カナ", QStringLiteral("GR"));
    setting("新記録下段", 2);
    setting("新記録下段カナ", QStringLiteral("NR"));
    // Points: by member body, men and women apart, split ties.
    setting("FLDB", 1).setting("FLDC", 3).setting("FLDD", 1).setting("FLDE", 2).setting("P4Relay", true);

    addClass({.number = 1, .name = QStringLiteral("小学生１０歳以下"),
              .extra = {{"カナ", "ｼｮｳｶﾞｸｾｲ"}, {"始学校", "小学"}, {"始学年", 1}, {"終学校", "小学"}, {"終学年", 6}}});
    // Class 2 runs from the first year of 中学 to the third of 高校. swimmers() makes everyone 高校 in
    // year 1 to 3, so they all fall in it, and the individual events are of this class.
    addClass({.number = 2, .name = QStringLiteral("中学・高校の部"),
              .extra = {{"カナ", "ﾁｭｳｺｳｾｲ"}, {"始学校", "中学"}, {"始学年", 1}, {"終学校", "高校"}, {"終学年", 3}}});
    addClass({.number = 3, .name = QStringLiteral("一般・マスターズ"),
              .extra = {{"カナ", "ｲｯﾊﾟﾝ"}, {"始年齢", 19}, {"終年齢", 99}}});
}

void EveryScreenMeet::bodies() {
    // swimmers() deals out these same five numbers, and the relay teams carry 13; a number dropped
    // here would leave them pointing at no body.
    const std::pair<int, const char16_t*> members[] = {
        {1, u"北海道"}, {13, u"東京"}, {14, u"神奈川"}, {27, u"大阪"}, {47, u"沖縄"}};
    for (const auto& [number, name] : members)
        insert(QStringLiteral("加盟団体"), {{"加盟団体番号", number}, {"加盟団体名称", text(name)}});
    // Numbered 1 to 3 to match the 団体番号 that swimmers() works out as 1 + i % 3.
    const std::pair<int, const char16_t*> regions[] = {
        {1, u"江東区水泳連盟"}, {2, u"世田谷区水泳協会"}, {3, u"八王子市水泳連盟"}};
    for (const auto& [number, name] : regions)
        insert(QStringLiteral("団体"), {{"団体番号", number}, {"団体名", text(name)}, {"カナ", "ｽｲｴｲﾚﾝﾒｲ"}});
    for (int i = 0; i < kClubs_; ++i)
        insert(QStringLiteral("所属"), {{"所属番号", i + 1}, {"所属名", text(kClubs[i])}, {"ヨミガナ", "ｽｲﾐﾝｸﾞｸﾗﾌﾞ"}});
}

void EveryScreenMeet::swimmers() {
    const int members[] = {13, 14, 27, 1, 47};
    for (int sex = 1; sex <= 2; ++sex)
        for (int i = 0; i < kPerSex; ++i) {
            const Person& p = sex == 1 ? kMen[i] : kWomen[i];
            const int club = i % kClubs_;
            const int number = (sex == 1 ? kFirstMan : kFirstWoman) + i;
            // The cycles have different lengths, so that clubs, member bodies and school years
            // mix. For the man at i = 7: number 1008, 所属１ 2, year 2, 団体番号 2, member body 27, born
            // 2007/08/15, 日水連コード 1300001008. The woman at the same i differs in number, name and
            // the codes made from the number.
            addSwimmer({.number = number, .sex = sex, .name = text(p.name), .kana = text(p.kana),
                        .affiliation = text(kClubs[club]),
                        .extra = {{"所属１", club + 1}, {"所属名称１カナ", "ｽｲﾐﾝｸﾞｸﾗﾌﾞ"}, {"学校", "高校"},
                                  {"学年", 1 + i % 3}, {"生年月日", QStringLiteral("2007/%1/15").arg(1 + i % 12, 2, 10, QChar('0'))},
                                  {"団体番号", 1 + i % 3}, {"加盟団体番号", members[i % 5]},
                                  {"日水連コード", QStringLiteral("13%1").arg(number, 8, 10, QChar('0'))},
                                  {"検索コード", QStringLiteral("%1").arg(number)}}});
        }
}

void EveryScreenMeet::events() {
    // Both days give Point 1 to their events; points() later changes the relay's to 2.
    const QVariantMap day1{{"日付", "2024/07/27"}, {"時間", "09:30"}, {"午前午後", 0}, {"Point", 1}};
    const QVariantMap day2{{"日付", "2024/07/28"}, {"時間", "14:45"}, {"午前午後", 1}, {"Point", 1}};

    // 1500 m freestyle, men, timed final: eight lanes with every 25 m lap.
    addEvent({.uid = kDistanceEvent, .sex = 1, .distance = QStringLiteral("1500m"),
              .round = QStringLiteral("タイム決勝"), .classNo = 2, .extra = day1});
    for (int lane = 1; lane <= 8; ++lane) {
        const int number = kFirstMan + lane - 1;
        // Two seconds apart from lane to lane: lane 1 swims 90237 hundredths (15:02.37), lane 8
        // 91637 (15:16.37). The entry time is 2.50 s faster than the swim.
        const qint32 time = 15 * 6000 + 2 * 100 * lane + 37;
        addEntry({.swimmer = number, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("1500m"),
                  .classNo = 2, .entryTime = stored(time - 250) + QLatin1Char(' ')});
        // 中間記録 is 8/15 of the time, the 800 m mark of an even 1500 m: 48126 for lane 1, the same
        // as its 800 m lap.
        QVariantMap extra = merged(laps(time, 1500, 25),
                                   {{"エントリータイム", stored(time - 250) + QLatin1Char(' ')},
                                    {"中間記録", stored(time * 8 / 15)}, {"資格級", "1級"},
                                    {"標準１", "標準１    Q1"}, {"リアクション", " 0.65"}});
        // The marks are fixed text given to the fastest lane. They are not worked out here from
        // the rows of records(), so changing a time does not move them.
        if (lane == 1) extra = merged(extra, {{"新記録印刷マーク", markText("大会新")}, {"新記録電光マーク", markText("GR")}});
        addLane({.uid = kDistanceEvent, .heat = 1, .lane = lane, .swimmer = number, .classNo = 2,
                 .goal = stored(time), .extra = extra});
    }

    // 100 m backstroke, women: two heats of eight, then the final with two alternates.
    addEvent({.uid = kHeatsEvent, .sex = 2, .stroke = QStringLiteral("背泳ぎ"), .round = QStringLiteral("予選"),
              .classNo = 2, .extra = day1});
    // Swimmers 0 to 7 fill heat 1 and 8 to 15 heat 2, in lanes 1 to 8, each 0.23 s slower than the
    // one before (6150 up to 6495).
    for (int i = 0; i < 16; ++i) {
        const int number = kFirstWoman + (i < kPerSex ? i : 0);
        const qint32 time = 6000 + 150 + 23 * i;
        addEntry({.swimmer = number, .stroke = QStringLiteral("背泳ぎ"), .classNo = 2,
                  .entryTime = stored(time - 80) + QLatin1Char(' ')});
        QVariantMap extra = merged(laps(time, 100, 50), {{"エントリータイム", stored(time - 80) + QLatin1Char(' ')}});
        int status = 0;
        if (i == 5) status = 2;  // disqualified
        if (i == 13) status = 1;  // did not start
        // Status 0 is written too, so that the field is set in every lane of the heats.
        extra.insert("事由入力ステータス", status);
        if (status != 0) extra.insert("棄権印刷マーク", status == 2 ? QStringLiteral("失格") : QStringLiteral("棄権"));
        // The disqualified swimmer (heat 1, lane 6) keeps a goal time, while the one who did not
        // start (heat 2, lane 6) gets a null one.
        addLane({.uid = kHeatsEvent, .heat = 1 + i / 8, .lane = 1 + i % 8, .swimmer = number, .classNo = 2,
                 .goal = status == 1 ? QVariant() : QVariant(stored(time)), .extra = extra});
    }
    addEvent({.uid = kFinalEvent, .sex = 2, .stroke = QStringLiteral("背泳ぎ"), .round = QStringLiteral("決勝"),
              .classNo = 2, .extra = day2});
    for (int lane = 1; lane <= 8; ++lane) {
        const int number = kFirstWoman + lane - 1;
        const qint32 time = 6000 + 100 + 17 * lane;
        QVariantMap extra = merged(laps(time, 100, 50), {{"予選タイム", stored(time + 60) + QLatin1Char(' ')}});
        // Lane 4 carries the second kind of mark, and its ゴール text has the last of the eight
        // characters replaced by '#': 6168 hundredths loses its final 8.
        if (lane == 4)
            extra = merged(extra, {{"新記録印刷マーク", markText("日本新")}, {"新記録電光マーク", markText("NR")},
                                   {"ゴール", stored(time).left(7) + QLatin1Char('#')}});
        addLane({.uid = kFinalEvent, .heat = 1, .lane = lane, .swimmer = number, .classNo = 2,
                 .goal = stored(time), .extra = extra});
    }
    // The alternates sit in lanes 50 and 51, outside the eight swum lanes, as swimmers 2009 and
    // 2010. They have a heat time but no goal time and no laps.
    for (int k = 0; k < 2; ++k)
        addLane({.uid = kFinalEvent, .heat = 1, .lane = 50 + k, .swimmer = kFirstWoman + 8 + k, .classNo = 2,
                 .extra = {{"予選タイム", stored(6000 + 400 + k) + QLatin1Char(' ')}}});

    // 400 m individual medley, men, timed final: the swimmers of the 1500 m, who enter both.
    addEvent({.uid = kMedleyEvent, .sex = 1, .stroke = QStringLiteral("個人メドレー"), .distance = QStringLiteral(" 400m"),
              .round = QStringLiteral("タイム決勝"), .classNo = 2, .extra = day2});
    for (int lane = 1; lane <= 8; ++lane) {
        const int number = kFirstMan + lane - 1;
        const qint32 time = 4 * 6000 + 2000 + 61 * lane;
        // The distance text is five characters wide, so 400 m takes a leading space where 1500m
        // takes none. Program, entry and record rows must spell it alike.
        addEntry({.swimmer = number, .stroke = QStringLiteral("個人メドレー"), .distance = QStringLiteral(" 400m"),
                  .classNo = 2, .entryTime = stored(time - 150) + QLatin1Char(' ')});
        addLane({.uid = kMedleyEvent, .heat = 1, .lane = lane, .swimmer = number, .classNo = 2, .goal = stored(time),
                 .extra = merged(laps(time, 400, 50), {{"エントリータイム", stored(time - 150) + QLatin1Char(' ')}})});
    }

    // 400 m medley relay, mixed, timed final: eight teams of four.
    addEvent({.uid = kRelayEvent, .sex = 3, .stroke = QStringLiteral("メドレーリレー"),
              .distance = QStringLiteral(" 400m"), .round = QStringLiteral("タイム決勝"), .extra = day2});
    for (int lane = 1; lane <= 8; ++lane) {
        // Teams are numbered 3001 to 3008, clear of the men's and women's numbers, because a
        // lane's swimmer field holds either a swimmer or a team.
        const int team = 3000 + lane;
        // Man, woman, man, woman. Lane 1 gets 1009, 2009, 1013, 2013 and lane 8 gets 1016, 2016,
        // 1020, 2020. Starting at the ninth name leaves out the men of the 1500 m and the medley,
        // and 8 + 11 = 19 stays inside the twenty names. The four places between the two men, and
        // between the two women, keep anyone from swimming twice in a team, though some swim for
        // two teams.
        const QList<int> legs{kFirstMan + 8 + (lane - 1) % 12, kFirstWoman + 8 + (lane - 1) % 12,
                              kFirstMan + (lane + 3) % 12 + 8, kFirstWoman + (lane + 3) % 12 + 8};
        const qint32 time = 4 * 6000 + 123 + 31 * lane;
        // There are more lanes than clubs: lanes 7 and 8 take clubs 1 and 2 again, with Ｂ added to
        // keep the team names apart.
        addTeam({.number = team, .name = text(kClubs[(lane - 1) % kClubs_]) + (lane > kClubs_ ? QStringLiteral("Ｂ") : QString()),
                 .sex = 3, .stroke = QStringLiteral("メドレーリレー"), .distance = QStringLiteral(" 400m"),
                 .entryTime = stored(time - 200) + QLatin1Char(' '), .legs = legs,
                 .extra = {{"ヨミガナ", "ｽｲﾐﾝｸﾞ"}, {"所属番号", 1 + (lane - 1) % kClubs_}, {"加盟団体番号", 13},
                           {"学校", "高校"}}});
        // 引継タイム１ is a quarter of the time, equal to the 100 m lap (6038 of lane 1's 24154), and
        // 中間記録 is 0.05 s less. One of the three changeovers is negative, so that a signed value is
        // shown as well.
        addLane({.uid = kRelayEvent, .heat = 1, .lane = lane, .swimmer = team, .legs = legs, .goal = stored(time),
                 .extra = merged(laps(time, 400, 50),
                                 {{"エントリータイム", stored(time - 200) + QLatin1Char(' ')},
                                  {"引継タイム１", stored(time / 4)}, {"中間記録", stored(time / 4 - 5)},
                                  {"引継ぎ１", "  0.31"}, {"引継ぎ２", " -0.02"}, {"引継ぎ３", "  0.18"}})});
    }
}

void EveryScreenMeet::records() {
    const QVariantMap holder{{"記録保持者", QStringLiteral("ワイズマン　ジョージ")},
                             {"所属", QStringLiteral("イトマン東京本部")},
                             {"会場", QStringLiteral("東京辰巳国際水泳場")}};
    // Six records for each of two events, slower as the number rises: 87300 to 88300 hundredths
    // for the men's 1500 m, 5850 to 6100 for the women's 100 m backstroke.
    for (int kind = 1; kind <= 6; ++kind) {
        insert(QStringLiteral("新記録"),
               merged(holder, {{"記録区分番号", 0}, {"記録名称番号", kind}, {"性別", 1}, {"種目", "自由形"},
                               {"距離", "1500m"}, {"記録", stored(14 * 6000 + 3100 + 200 * kind)}, {"日付", "2023/08/20"}}));
        insert(QStringLiteral("新記録"),
               merged(holder, {{"記録区分番号", 0}, {"記録名称番号", kind}, {"性別", 2}, {"種目", "背泳ぎ"},
                               {"距離", " 100m"}, {"記録", stored(5800 + 50 * kind)}, {"日付", "2023/08/20"}}));
    }
    // Entry limits of the women's 100 m backstroke of class 2: time, entries per club.
    insert(QStringLiteral("新記録"), {{"記録区分番号", 1002}, {"記録名称番号", 0}, {"性別", 2}, {"種目", "背泳ぎ"},
                                    {"距離", " 100m"}, {"記録", " 1:02.00"}, {"日付", "3"}, {"記録保持者", "1"}});
    const char* weather[] = {"晴れ", "くもり", "雨"};
    // Three readings on the first day, at 09:00, 12:00 and 15:00, with the same temperatures and a
    // different weather each time.
    for (int i = 0; i < 3; ++i)
        insert(QStringLiteral("プールコンディション"),
               {{"日付", "2024/07/27"}, {"時刻", QStringLiteral("%1:00").arg(9 + 3 * i, 2, 10, QChar('0'))},
                {"天気", weather[i]}, {"室温", 28.5}, {"水温", 26.8}, {"湿度", 65.0}});
}

void EveryScreenMeet::points() {
    insert(QStringLiteral("SWPNT"), {{"FLDA", 1}, {"FLDB", 10}, {"FLDC", 8}, {"FLDD", 7}, {"FLDE", 6}, {"FLDF", 5},
                                     {"FLDG", 4}, {"FLDH", 3}, {"FLDI", 2}, {"FLDV", "総体配点１位１０点"}});
    // Twice the first table, place by place, from 20 against 10 down to 4 against 2.
    insert(QStringLiteral("SWPNT"), {{"FLDA", 2}, {"FLDB", 20}, {"FLDC", 16}, {"FLDD", 14}, {"FLDE", 12},
                                     {"FLDF", 10}, {"FLDG", 8}, {"FLDH", 6}, {"FLDI", 4}, {"FLDV", "リレー配点２倍"}});
    // Needs the relay's program row, so it finds nothing to change if run before events().
    exec(QStringLiteral("UPDATE プログラム SET Point = 2 WHERE UID = ?"), {kRelayEvent});
}

void EveryScreenMeet::calculatePoints() {
    GameSetting gs;
    // Without the settings it returns quietly and no points are calculated; the caller gets no
    // sign of it.
    if (!funGetGameSetting(gs)) return;
    EventPointCalc calc(gs, 3, QStringLiteral("ポイント計算"));
    // Event numbers have to lie within 1 to kEvents to be counted. One that cannot be read is
    // skipped and the rest go on.
    for (int uid = 1; uid <= kEvents; ++uid) {
        ProgSetting event;
        if (!funGetProgSetting(event, uid, kByUID)) continue;
        // Sex 3 is given to the mixed relay alone, so the flag is true for that event and false
        // for the four individual ones.
        calc.calculate(event, event.性別 == 3);
    }
    // The totals are made once, after the loop has been through the events.
    subCalcTotalPoint(gs.sCalcKey, gs.FLDC, QStringLiteral("ポイント計算"));
}
