#pragma once
// The meet conditions as the screen holds them (names, venue, period, reference
// date, remarks, class use, entry check, affiliation slot, immediate record
// approval) and the rules of the screen that need no window: the period check,
// the programme warning, the day of the meet, and what the screen changed since it
// loaded the row.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

struct GameSetting;

struct MeetConditionsValues {
    static constexpr int kNameBytes = 50;
    static constexpr int kRemarksBytes = 200;

    QString name1;       // 大会名１
    QString name2;       // 大会名２
    QString venue;       // 開催地
    QString from;        // 始期間: as stored while left alone (another form too), else "yyyy/mm/dd" as typed
    QString to;          // 終期間
    QString kijun;       // 基準日
    QString remarks;     // 備考, its lines joined as the stored remark joins them
    bool classes = false;
    qint16 entryCheck = 0;  // 1-4; 0 when no option is chosen (left as stored)
    QString shozoku;        // "1", "2" or "3"
    bool bNew = false;

    // The values of a settings record, as loading shows them: its texts whole, as stored.
    static MeetConditionsValues fromSettings(const GameSetting& gs);
    // The columns a save writes, texts as they are held: the boxes keep a text to what
    // its column holds.
    QVariantMap columns() const;
    // The columns whose values differ from those the screen loaded from `loaded` (an
    // unfilled date box stands for no date), with the values the screen holds. The
    // hidden second venue sKaijo, which the screen keeps empty, is among them while
    // `loaded` stores one: a save empties it.
    QVariantMap changesFrom(const GameSetting& loaded) const;
};

// The period check: which box is at fault and why. The dates are compared as dates.
struct KikanCheck {
    enum Box { None, From, To, Kijun };
    Box box = None;
    QString message;  // shown with OK and "[Warning]"
    bool ok() const { return box == None; }
};
KikanCheck funKikanCheck(const QString& from, const QString& to, const QString& kijun);

// True when the period's dates differ from the loaded ones (a date stored in another
// form, "2026/8/1", is the date it reads as) and the programme has events:
// its day assignments then need correcting on the programme screen. Database
// errors are thrown.
bool funKikanProgCheck(const QString& from, const QString& to, const GameSetting& loaded);

// Which day of the meet `today` is (1 on the first day), 0 outside the period or
// when a day is missing.
int meetDayNumber(const QString& start, const QString& end, const QDate& today);

// True when the screen's values differ from those it loaded from `loaded` (texts
// compared without their trailing blanks; sKaijo, not on the screen, left out).
bool meetConditionsDiffer(const MeetConditionsValues& values, const GameSetting& loaded);
