#pragma once
// The print conditions as the screen holds them: one remembered index per option
// group (the index is the stored value), the two record lines with their kana,
// and the second printer. Saved into 大会設定 (only what differs from the
// screen's copy of the settings), 加盟団体 (rebuilt when the numbering changes)
// and ReviVor5.ini [Printer] 2nd.
#include <QMap>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>

#include "setup/MemberBodyList.h"
#include "meet/GameSetting.h"

// An option group of the screen and the 大会設定 column it edits.
struct PrintOptionGroup {
    QString column;
    QString caption;          // the frame's caption
    QStringList options;      // captions of indexes 1..n
};

// The groups stored in 大会設定, in the order a save writes them.
const QVector<PrintOptionGroup>& printOptionGroups();

// The stored value of a group's column in a settings record.
qint16 storedPrintOption(const GameSetting& gs, const QString& column);

// One item of the record-line lists: its text and value (0 none, -n priority
// record n, 1..99 class record, 100 x n standard n).
struct RecordLineItem {
    QString text;
    qint16 value = 0;
};

struct PrintChoices {
    QMap<QString, qint16> options;  // column -> remembered index
    qint16 upper = 0;               // 新記録上段
    qint16 lower = 0;               // 新記録下段
    QString upperKana;
    QString lowerKana;
    QString printer2nd;             // "" when none is chosen

    // The choices a settings record holds (kana and printer left empty).
    static PrintChoices from(const GameSetting& gs);
};

class PrintConditionsStore {
public:
    // The items of both record-line lists: the empty item, the priority records,
    // the class items, the standard items.
    static QVector<RecordLineItem> subComboSet();
    // The kana of a record-line value ("" for none, a class item or no such row);
    // nothing after a database error, which is shown.
    static std::optional<QString> funCombo(qint16 value);

    // Saves the choices. `copy` is the screen's copy of the settings: only what
    // differs from it is written. After the save the copy is reloaded and the choices
    // become what it holds (the printer kept), so that the screen shows what its next
    // save compares with; when the reload fails (reported, not a failure) both stay as
    // they were. True when the data were committed.
    // A meet without member bodies gets them from its numbering's list; when that list
    // cannot be read, the rest is saved and `notRegistered` says so and names the list
    // and its folder (empty otherwise).
    static bool Save_Data(PrintChoices& choices, GameSetting& copy, QString* notRegistered = nullptr);

    // True when the choices differ from the screen's copy of the settings: the changes
    // of this screen alone, not another terminal's. The printer is not part of the test.
    static bool chkSave(const PrintChoices& choices, const GameSetting& copy);

    // Replaces every row of 加盟団体 by the bodies, inside the caller's
    // transaction; database errors are thrown.
    static void rebuildMemberBodies(const std::vector<MemberBody>& bodies);
};
