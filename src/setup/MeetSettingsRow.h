#pragma once
// The meet-settings row: the one row of 大会設定 that holds the meet-wide
// settings, its columns grouped by the screen that writes them, and the one
// save every writer goes through (GuardedSave): write mark 1021 (and the
// marks of the rows saved with it) -> transaction -> the first row read again ->
// the writer's own columns that its screen changed written, after a question when
// another writer changed one of them meanwhile -> commit -> the marks released
// (also after a failure).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "meet/GuardedSave.h"

struct GameSetting;

// The screens that write the row, each its own group of columns.
enum class MeetSettingsGroup {
    Taikai,  // frmSetTaikai: names, venue, period, remarks, classes, entry check
    Course,  // frmSetCourse: pool, touch pads, lanes per round
    Print,   // frmSetPrint: what documents print
    Han,     // frmSetHan: seeding conditions
    Point,   // frmSetPoint: point conditions
};

// The values of a new meet are the table's defaults and the template's row
// (common/TemplateRows.h); funGetGameSetting reads the row.
struct MeetSettingsColumn {
    QString name;
    enum Kind { Text, Integer, YesNo } kind = Integer;
    int bytes = 0;    // texts: the width they are read (and saved) with
    QString caption;  // how its screen names it (the question about another writer's change)
};

// Every column of the row, group by group (the columns no screen writes last).
const std::vector<MeetSettingsColumn>& meetSettingsColumns();
const MeetSettingsColumn* meetSettingsColumn(const QString& name);  // by folded name
// The columns a screen writes.
QStringList meetSettingsGroupColumns(MeetSettingsGroup group);
// The caption of the screen that writes the group: how the question names the row.
QString meetSettingsGroupName(MeetSettingsGroup group);

// The message of a meet without its row: "[" procedure ":" and the fixed text.
QString missingMeetSettingsText(const QString& procedure);

// The columns whose values in `shown` differ from `loaded` (column -> value, both as a
// screen holds them): what the screen changed, with the values it holds now.
QVariantMap meetSettingsChanges(const QVariantMap& loaded, const QVariantMap& shown);

// One save of a writer's group. Texts are cut to their byte width on the way in, or to
// the length of the text the row held when that is longer (platform/text/HeldText.h).
class MeetSettingsWriter {
public:
    // `procedure` names the writer in its error messages ("SaveData").
    explicit MeetSettingsWriter(QString procedure);
    ~MeetSettingsWriter();

    // A mark held together with 1021 for the whole save (1010 for classes).
    void alsoHold(qint16 mark) { m_marks.push_back(mark); }
    // A further row of the same save (a class, a lane box, a point table), written only
    // where its screen changed it and guarded as the settings row is.
    void alsoSave(SavedRow row) { m_rows.push_back(std::move(row)); }
    // A write that belongs to the same save: runs inside the transaction after
    // the rows; false (after its own message) or an exception rolls all back.
    void alsoWrite(std::function<bool()> write) { m_also = std::move(write); }

    // Writes into the first row the columns of `group` that the screen changed
    // (`changed`: column -> value, from meetSettingsChanges), comparing with the row
    // as the screen loaded it (`loaded`, from funGetGameSetting); another writer's
    // change of a column written here is asked about, naming it. True when committed.
    bool Save(MeetSettingsGroup group, const GameSetting& loaded, const QVariantMap& changed);

private:
    QString m_procedure;
    std::vector<qint16> m_marks;
    std::vector<SavedRow> m_rows;
    std::function<bool()> m_also;
    std::unique_ptr<GuardedSave> m_save;
};
