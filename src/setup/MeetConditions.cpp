/*
 * Turns a settings record into the values the meet conditions screen holds, turns those values
 * back into table columns, and works out what differs between the two. For a save, changesFrom
 * sends the loaded record through fromSettings and columns, as the screen's own values go through
 * columns, so both sides have the same form before they are compared. The period rules read their
 * texts through storedDate and so compare days, not spellings.
 */
#include "setup/MeetConditions.h"

#include "platform/db/DbLayer.h"
#include "meet/GameSetting.h"
#include "meet/StoredDate.h"
#include "setup/MeetSettingsRow.h"

namespace {

// A text of the row as stored, whole: the settings' reader cuts it to its column's bytes.
QString storedText(const GameSetting& gs, const QString& column, const QString& read) {
    // A null stored value falls back to `read`, the member the settings' reader filled.
    const QVariant stored = gs.storedValue(column);
    return stored.isNull() ? read : stored.toString();
}

bool isDate(const QString& text) { return storedDate(text).isValid(); }

}  // namespace

// The trimming also shapes the loaded side of changesFrom, so blanks around a stored text are gone
// before the comparison.
MeetConditionsValues MeetConditionsValues::fromSettings(const GameSetting& gs) {
    MeetConditionsValues v;
    v.name1 = storedText(gs, QStringLiteral("大会名1"), gs.大会名1).trimmed();
    v.name2 = storedText(gs, QStringLiteral("大会名2"), gs.大会名2).trimmed();
    v.venue = storedText(gs, QStringLiteral("開催地"), gs.開催地).trimmed();
    v.from = gs.始期間.trimmed();
    v.to = gs.終期間.trimmed();
    v.kijun = gs.基準日.trimmed();
    v.remarks = storedText(gs, QStringLiteral("備考"), gs.備考).trimmed();
    v.classes = gs.クラス分け;
    v.entryCheck = gs.選手エントリーチェック;
    v.shozoku = QString::number(gs.選手使用所属);
    v.bNew = gs.bNew;
    return v;
}

QVariantMap MeetConditionsValues::columns() const {
    QVariantMap c;
    c.insert(QStringLiteral("大会名1"), name1);
    c.insert(QStringLiteral("大会名2"), name2);
    c.insert(QStringLiteral("開催地"), venue);
    c.insert(QStringLiteral("sKaijo"), QString());
    c.insert(QStringLiteral("始期間"), from);
    c.insert(QStringLiteral("終期間"), to);
    c.insert(QStringLiteral("備考"), remarks);
    c.insert(QStringLiteral("クラス分け"), classes);
    // An entry check outside 1-4 stays out of the map; meetSettingsChanges walks just the columns
    // it is shown, so the stored value is then neither compared nor written.
    if (entryCheck >= 1 && entryCheck <= 4) c.insert(QStringLiteral("選手エントリーチェック"), entryCheck);
    c.insert(QStringLiteral("選手使用所属"), shozoku.toInt());
    c.insert(QStringLiteral("基準日"), kijun);
    c.insert(QStringLiteral("bNew"), bNew);
    return c;
}

// The first failing test decides the box and message. The order test comes last because it needs
// both dates valid: 2026/08/03 to 2026/08/01 fails on From, while a one-day period with equal
// dates passes.
KikanCheck funKikanCheck(const QString& from, const QString& to, const QString& kijun) {
    const auto fail = [](KikanCheck::Box box, const QString& message) { return KikanCheck{box, message}; };
    if (from.trimmed().isEmpty()) return fail(KikanCheck::From, QStringLiteral("期間は入力必須です。"));
    if (!isDate(from)) return fail(KikanCheck::From, QStringLiteral("開始日を正しく入力して下さい。"));
    if (to.trimmed().isEmpty()) return fail(KikanCheck::To, QStringLiteral("期間は入力必須です。"));
    if (!isDate(to)) return fail(KikanCheck::To, QStringLiteral("終了日を正しく入力して下さい。"));
    if (kijun.trimmed().isEmpty()) return fail(KikanCheck::Kijun, QStringLiteral("基準日は入力必須です。"));
    if (!isDate(kijun)) return fail(KikanCheck::Kijun, QStringLiteral("基準日を正しく入力して下さい。"));
    if (storedDate(from) > storedDate(to)) return fail(KikanCheck::From, QStringLiteral("期間を正しく入力して下さい。"));
    return {};
}

bool funKikanProgCheck(const QString& from, const QString& to, const GameSetting& loaded) {
    // The period as dates: one stored as "2026/8/1" and shown as 2026/08/01 is no change.
    if (sameStoredDate(from, loaded.始期間) && sameStoredDate(to, loaded.終期間)) return false;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM プログラム"), dbOpenSnapshot);
    return !rs.Eof();
}

int meetDayNumber(const QString& start, const QString& end, const QDate& today) {
    const QDate first = storedDate(start);
    const QDate last = storedDate(end);
    if (!first.isValid() || !last.isValid() || today < first || today > last) return 0;
    // With a period of 2026/08/01 to 2026/08/03, the 2nd is one day after the first, which gives
    // day 2.
    return static_cast<int>(first.daysTo(today)) + 1;
}

QVariantMap MeetConditionsValues::changesFrom(const GameSetting& loaded) const {
    // An unfilled date box stands for no date.
    const auto comparable = [](QVariantMap columns) {
        // Runs on both sides, so an untouched mask equals an empty stored date, and a cleared date
        // is passed on as an empty text, not as the mask.
        for (const char16_t* date : {u"始期間", u"終期間", u"基準日"}) {
            const QString key = QString::fromUtf16(date);
            if (columns.value(key).toString() == QStringLiteral("____/__/__")) columns[key] = QString();
        }
        return columns;
    };
    QVariantMap asLoaded = comparable(fromSettings(loaded).columns());
    // columns() gives an empty sKaijo for the loaded side too, which would hide a stored one;
    // putting the stored text back makes it differ from the screen's empty text, so it is reported
    // as a change.
    asLoaded.insert(QStringLiteral("sKaijo"), loaded.sKaijo.trimmed());
    return meetSettingsChanges(asLoaded, comparable(columns()));
}

bool meetConditionsDiffer(const MeetConditionsValues& values, const GameSetting& loaded) {
    QVariantMap changes = values.changesFrom(loaded);
    // Otherwise a record that stores an sKaijo would count as edited before the operator touched
    // anything.
    changes.remove(QStringLiteral("sKaijo"));  // not on the screen
    return !changes.isEmpty();
}
