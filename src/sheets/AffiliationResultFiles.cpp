/*
 * Builds and writes the comma-separated text files of one affiliation's results, one for
 * individual events and one for relays. The writer takes a target file for each list that has
 * entries, collects all of its lines from the database, and only then opens, fills and commits the
 * file. For the lines, each member's result rows are read and joined with event data from a cache,
 * which also works out the places of the whole event. The header texts and the code that builds
 * the data lines must list the same columns in the same order, because nothing but position ties
 * them together.
 */
#include "sheets/AffiliationResultFiles.h"

#include <QDir>
#include <QHash>

#include "common/AgesAndClasses.h"
#include "common/LapText.h"
#include "common/VbText.h"
#include "common/RunFileNames.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "report/ReportOutput.h"
#include "reports/ReportTextFile.h"
#include "reports/ResultPlaces.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"
#include "swimmers/SwimmerRules.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/ReferenceDate.h"
#include "meet/LaneCounts.h"
#include "meet/ResultStatus.h"

namespace {

// Gives 60 captions, 25m to 1500m, with no comma after the last. lapFields writes the same number
// of fields, so the loop limits of the two belong together.
QString lapCaptions() {
    QStringList c;
    for (int m = 25; m <= 1500; m += 25) c << QStringLiteral("%1m").arg(m);
    return c.join(QLatin1Char(','));
}

// Twenty columns stand before the laps: four for the swimmer, nine for the event and the lane, and
// seven for the result. The individual branch of affiliationFileLines fills them in this order.
QString individualHeader() {
    return QStringLiteral("選手番号,氏名,氏名カナ,学校,年月日,競技No,組,水路,性別,種目,距離,予決,クラス,順位,ゴールタイム"
                          ",事由,800m,中間事由,リアクションタイム,予備,") +
           lapCaptions();
}

// Thirty-five columns stand before the laps: the thirteen that the individual file also starts
// with, three for each of the four legs, and ten for the result. A column added here needs its
// field at the same position in the relay branch of affiliationFileLines.
QString relayHeader() {
    return QStringLiteral("チーム番号,チーム名,チーム名カナ,学校,年月日,競技No,組,水路,性別,種目,距離,予決,クラス"
                          ",1泳,1泳カナ,学校,2泳,2泳カナ,学校,3泳,3泳カナ,学校,4泳,4泳カナ,学校"
                          ",順位,ゴールタイム,事由,第１泳者タイム,第１泳者事由,リアクションタイム"
                          ",引き継ぎタイム１,引き継ぎタイム２,引き継ぎタイム３,予備,") +
           lapCaptions();
}

// A stored text as the files write it: Null as empty, without its single-byte blanks.
QString trimmedText(const Recordset& rs, const QString& column) { return vbTrim(vbCStr(rs.value(column))); }

// The event columns of a line, and the places of the event's results.
struct EventInfo {
    // False both for a UID without a program row and for an event without result rows in its
    // lanes; the caller skips the row in either case.
    bool found = false;
    bool relay = false;
    qint32 number = 0;
    QString stroke, distance, className, sexLabel, round, date;
    QHash<qint32, qint32> places;  // entrant number -> place
};

// Reads each event once per file, since many members of an affiliation can swim in the same event
// and its places need all of its rows, not just this affiliation's.
class EventCache {
public:
    explicit EventCache(const GameSetting& gs) : m_gs(gs) {}

    // The result refers to an entry of the hash, and a later insertion may rehash it, so use it
    // only until the next call. Events that were not found are cached as well and are not queried
    // again.
    const EventInfo& event(qint32 uid) {
        auto it = m_events.find(uid);
        if (it == m_events.end()) it = m_events.insert(uid, read(uid));
        return *it;
    }

private:
    EventInfo read(qint32 uid) {
        EventInfo e;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT プログラム.*, クラス.クラス名称 AS 名称 FROM プログラム LEFT JOIN クラス"
                           " ON プログラム.クラス番号 = クラス.番号 WHERE プログラム.UID = ?"),
            {uid}, dbOpenSnapshot);
        if (rs.Eof()) return e;
        e.found = true;
        // When 印刷用競技番号 is 1 the files carry the printed number instead of 競技番号; a Null in the
        // chosen column becomes 0.
        const QVariant number = rs.value(m_gs.印刷用競技番号 == 1 ? QStringLiteral("印刷用番号") : QStringLiteral("競技番号"));
        e.number = number.isNull() ? 0 : number.toInt();
        e.stroke = rs.value(QStringLiteral("種目")).toString();
        e.distance = rs.value(QStringLiteral("距離")).toString();
        // Must be read before the lanes are queried below, because the lane limit depends on the
        // round.
        e.round = rs.value(QStringLiteral("予決")).toString();
        e.date = rs.value(QStringLiteral("日付")).toString();
        e.className = rs.value(QStringLiteral("名称")).toString();
        const QVariant sex = rs.value(QStringLiteral("性別"));
        const int s = sex.isNull() ? 0 : sex.toInt();
        e.sexLabel = s == 1 ? QStringLiteral("男子") : s == 2 ? QStringLiteral("女子") : s == 3 ? QStringLiteral("混合") : QString();
        // The stroke text alone decides whether the event belongs in the relay file or the
        // individual one.
        e.relay = e.stroke.contains(QStringLiteral("リレー"));
        // Places over every heat of the event, in the lanes of its round.
        Recordset lanes = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 選手番号, 事由入力ステータス, ゴール FROM 記録マスター WHERE UID = ? AND 水路 <= ?"),
            {uid, resultLaneCount(m_gs, e.round)}, dbOpenSnapshot);
        // Parallel lists: entry i of both comes from the same row, and placesByTime answers in
        // that order too, which is how a place finds its entrant again.
        std::vector<qint32> numbers;
        std::vector<std::optional<qint32>> keys;
        for (; !lanes.Eof(); lanes.MoveNext()) {
            numbers.push_back(lanes.value(QStringLiteral("選手番号")).toInt());
            keys.push_back(rankedTimeKey(lanes.value(QStringLiteral("選手番号")),
                                         lanes.value(QStringLiteral("事由入力ステータス")), lanes.value(QStringLiteral("ゴール"))));
        }
        if (numbers.empty()) {
            e.found = false;  // no row in the lanes of its round: nothing to write
            return e;
        }
        const std::vector<qint32> places = placesByTime(keys);
        // Only real places are stored, so looking up an entrant without one gives the default 0,
        // which is written as an empty field.
        for (size_t i = 0; i < numbers.size(); ++i)
            if (places[i] > 0) e.places.insert(numbers[i], places[i]);
        return e;
    }

    const GameSetting& m_gs;
    QHash<qint32, EventInfo> m_events;
};

// ゴールタイム and 事由 of a row.
std::pair<QString, QString> timeAndReason(const Recordset& rs, bool relay) {
    const int status = rs.value(QStringLiteral("事由入力ステータス")).toInt();
    const QString mark = trimmedText(rs, QStringLiteral("棄権印刷マーク"));
    if (statusHasTime(status)) {
        const int shown = rs.value(QStringLiteral("事由表示")).toInt();
        if (displayHidesTime(shown))
            return {QString(), mark + QStringLiteral("  ") + (shown == 8 ? QStringLiteral("失格") : QStringLiteral("棄権"))};
        return {trimmedText(rs, QStringLiteral("ゴール")), trimmedText(rs, QStringLiteral("新記録印刷マーク"))};
    }
    // Without a time, individual rows and status 1 show the mark alone. Other relay rows also name
    // the leg: mark 失格 with 失格泳者 2 gives 失格2泳者.
    if (!relay || status == 1) return {QString(), mark};
    return {QString(), mark + trimmedText(rs, QStringLiteral("失格泳者")) + QStringLiteral("泳者")};
}

// Always gives 60 fields, each followed by a comma, however few laps are stored.
QString lapFields(const Recordset& rs) {
    QString laps;
    // Each column is padded or cut to exactly 180 characters, so the second starts at 180 and the
    // third at 360 even when the one before is short. Without this, later laps would slide into
    // earlier slots.
    for (const char16_t* column : {u"ラップ１", u"ラップ２", u"ラップ３"})
        laps += rs.value(QString::fromUtf16(column)).toString().leftJustified(180, u' ', true);
    QStringList lapSlots;
    subLapSplit(laps, lapSlots);
    QString out;
    // Slots are read from index 1, and a missing index yields an empty text. The filler 99:99.99
    // is written as an empty field too.
    for (int i = 1; i <= 60; ++i) {
        const QString slot = lapSlots.value(i).trimmed();
        out += (slot == QStringLiteral("99:99.99") ? QString() : textfield::safe(slot)) + QLatin1Char(',');
    }
    return out;
}

// The three fields of a relay leg.
QString legFields(const QVariant& number, const GameSetting& gs, const QDate& reference) {
    const qint32 n = number.isNull() ? 0 : number.toInt();
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"), {n},
                                         dbOpenSnapshot);
    // A leg without a swimmer still takes up its three fields, so the columns after it stay in
    // place.
    if (rs.Eof()) return QStringLiteral(",,,");
    QString school;
    // With 学校 set to 3 the school field holds the age at the reference date. Otherwise it is the
    // school followed directly by the grade, and it stays empty when the school is Null.
    if (gs.学校 == 3) {
        school = swimmerAgeText(rs.value(QStringLiteral("生年月日")).toString().trimmed(), reference);
    } else if (!rs.value(QStringLiteral("学校")).isNull()) {
        school = rs.value(QStringLiteral("学校")).toString() + rs.value(QStringLiteral("学年")).toString();
    }
    return textfield::safeField(trimmedText(rs, QStringLiteral("氏名"))) +
           textfield::safeField(trimmedText(rs, QStringLiteral("カナ"))) + textfield::safeField(school);
}

}  // namespace

QString affiliationNameText(const QString& name) {
    QString t = name;
    t.replace(u'/', u'／');
    return t;
}

// For example, name A/B with number 12 gives TR_A／B_12_個人_ and the date for the individual file;
// number 0 leaves out the 12_ part.
QString affiliationFileName(const QString& name, bool relay, const QDate& today, qint32 number) {
    return safeFileName(QStringLiteral("TR_") + affiliationNameText(name) + QLatin1Char('_') +
                        (number > 0 ? QString::number(number) + QLatin1Char('_') : QString()) +
                        (relay ? QStringLiteral("チーム_") : QStringLiteral("個人_")) +
                        today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt"));
}

std::optional<AffiliationFileNames> takeAffiliationFileNames(RunFileNames& run, const QString& name, qint32 number,
                                                             const QDate& today) {
    // The two names of an affiliation are taken together, whether or not both files are
    // written, so that its two files always carry the same name.
    for (const qint32 n : {qint32(0), number}) {
        const AffiliationFileNames files{affiliationFileName(name, false, today, n),
                                         affiliationFileName(name, true, today, n), n != 0};
        // Both names are tested before either is taken, so a clash on one of them leaves neither
        // reserved.
        if (run.isFree(files.individual) && run.isFree(files.relay)) {
            run.take(files.individual);
            run.take(files.relay);
            return files;
        }
        // Without a positive number the second try would produce the same plain names again.
        if (number <= 0) break;
    }
    return std::nullopt;
}

QStringList affiliationFileLines(const QString& name, const std::vector<AffiliationMember>& members, bool relay,
                                 const GameSetting& gs) {
    QStringList lines;
    lines << textfield::safeField(vbTrim(gs.大会名1)) + textfield::safeField(vbTrim(gs.大会名2)) +
                 textfield::safeField(vbTrim(gs.開催地));
    lines << (relay ? QStringLiteral("所属別結果【チーム】") : QStringLiteral("所属別結果【個人】"));
    lines << textfield::safe(affiliationNameText(name));
    lines << QString();
    lines << (relay ? relayHeader() : individualHeader());
    // The cache lives for one call, so the individual and the relay file each read their events
    // anew.
    EventCache events(gs);
    const QDate reference = meetReferenceDate(gs);
    for (const AffiliationMember& m : members) {
        if (m.excluded) continue;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT * FROM 記録マスター WHERE 選手番号 = ? AND 水路 <= 10 ORDER BY UID"), {m.number},
            dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const EventInfo& e = events.event(rs.value(QStringLiteral("UID")).toInt());
            // The query matches on the entrant number alone, and that column holds swimmers'
            // numbers in individual events and team numbers in relays. This test keeps rows of the
            // other kind out of the file.
            if (!e.found || e.relay != relay) continue;
            const qint32 place = e.places.value(m.number, 0);
            QString line = textfield::safeField(QString::number(rs.value(QStringLiteral("選手番号")).toInt())) +
                           textfield::safeField(m.name) + textfield::safeField(vbTrim(m.kana)) +
                           textfield::safeField(m.school);
            line += textfield::safeField(e.date) + textfield::safeField(QString::number(e.number)) +
                    textfield::safeField(trimmedText(rs, QStringLiteral("組"))) +
                    textfield::safeField(trimmedText(rs, QStringLiteral("水路"))) + textfield::safeField(e.sexLabel) +
                    textfield::safeField(e.stroke) + textfield::safeField(e.distance) + textfield::safeField(e.round) +
                    textfield::safeField(e.className);
            const auto [time, reason] = timeAndReason(rs, relay);
            if (relay) {
                for (const char16_t* leg : {u"第１泳者", u"第２泳者", u"第３泳者", u"第４泳者"})
                    line += legFields(rs.value(QString::fromUtf16(leg)), gs, reference);
                line += textfield::safeField(place > 0 ? QString::number(place) : QString()) +
                        textfield::safeField(time) + textfield::safeField(reason) +
                        textfield::safeField(trimmedText(rs, QStringLiteral("中間記録"))) +
                        textfield::safeField(trimmedText(rs, QStringLiteral("中間新記録マーク"))) +
                        textfield::safeField(trimmedText(rs, QStringLiteral("リアクション"))) +
                        textfield::safeField(trimmedText(rs, QStringLiteral("引継ぎ１"))) +
                        textfield::safeField(trimmedText(rs, QStringLiteral("引継ぎ２"))) +
                        textfield::safeField(trimmedText(rs, QStringLiteral("引継ぎ３"))) +
                        textfield::safe(trimmedText(rs, QStringLiteral("予備")));
            } else {
                line += textfield::safeField(place > 0 ? QString::number(place) : QString()) +
                        textfield::safeField(time) + textfield::safeField(reason) +
                        textfield::safeField(trimmedText(rs, QStringLiteral("中間記録"))) +
                        textfield::safeField(trimmedText(rs, QStringLiteral("中間新記録マーク"))) +
                        textfield::safeField(trimmedText(rs, QStringLiteral("リアクション"))) +
                        textfield::safe(trimmedText(rs, QStringLiteral("予備")));
            }
            // 予備 is written without its own comma, so the one added here separates it from the
            // first lap.
            lines << line + QLatin1Char(',') + lapFields(rs);
        }
    }
    return lines;
}

std::optional<QString> subAffiliationWrite(ChosenFolder& folder, const QString& name,
                                           const AffiliationFileNames& files,
                                           const std::vector<AffiliationMember>& swimmers,
                                           const std::vector<AffiliationMember>& teams, const GameSetting& settings) {
    for (const bool relay : {false, true}) {
        // Only an empty list skips its file. If every member is excluded, the file is still
        // written with its five heading lines.
        if ((relay ? teams : swimmers).empty()) continue;
        const ChosenFileName chosen = folder.take(relay ? files.relay : files.individual);
        const QString& path = chosen.path();
        QStringList lines;
        try {
            // The lines are complete before the file is opened, so a database error ends the run
            // without having started this file. An individual file committed in the earlier pass
            // stays.
            lines = affiliationFileLines(name, relay ? teams : swimmers, relay, settings);
        } catch (const DbError& e) {
            // Description and path go in through one arg call, so a percent sign with a digit
            // inside the description is not taken for a placeholder.
            return QStringLiteral("[subAffiliationWrite:%1]%2\r\n%3").arg(e.number()).arg(e.description(), path);
        }
        ReportTextFile file;
        if (!file.open(chosen))
            return QStringLiteral("ファイルを作成することができません。\r\n%1\r\n%2").arg(path, file.errorString());
        for (const QString& line : lines) file.writeLine(line);
        if (!file.commit())
            return QStringLiteral("ファイルを作成することができません。\r\n%1\r\n%2").arg(path, file.errorString());
    }
    return std::nullopt;
}

std::optional<QString> subAffiliationWrite(const QString& folder, const QString& name,
                                           const AffiliationFileNames& files,
                                           const std::vector<AffiliationMember>& swimmers,
                                           const std::vector<AffiliationMember>& teams, const GameSetting& settings) {
    ChosenFolder chosen(folder);
    return subAffiliationWrite(chosen, name, files, swimmers, teams, settings);
}
