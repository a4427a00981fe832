#pragma once
// The meet-settings row: the one row of 大会設定 that holds the meet-wide
// settings, its columns grouped by the screen that writes them, and the one
// protocol every writer follows:
//   write mark 1021 -> transaction -> edit the first row, own columns only ->
//   commit -> release the mark (also after a failure).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtGlobal>

#include <functional>
#include <vector>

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
    int bytes = 0;  // texts: the width they are read (and saved) with
};

// Every column of the row, group by group (the columns no screen writes last).
const std::vector<MeetSettingsColumn>& meetSettingsColumns();
const MeetSettingsColumn* meetSettingsColumn(const QString& name);  // by folded name
// The columns a screen writes.
QStringList meetSettingsGroupColumns(MeetSettingsGroup group);

// The message of a meet without its row: "[" procedure ":" and the fixed text.
QString missingMeetSettingsText(const QString& procedure);

// One save of a writer's group. Texts are cut to their byte width on the way in.
class MeetSettingsWriter {
public:
    // `procedure` names the writer in its error messages ("SaveData").
    explicit MeetSettingsWriter(QString procedure);

    // A mark held together with 1021 for the whole save (1010 for classes).
    void alsoHold(qint16 mark) { m_marks.push_back(mark); }
    // A write that belongs to the same save: runs inside the transaction after
    // the row; false (after its own message) or an exception rolls all back.
    void alsoWrite(std::function<bool()> write) { m_also = std::move(write); }

    // Writes `values` (column -> value, every column of `group`'s list or a part
    // of it) into the first row. True when committed.
    bool Save(MeetSettingsGroup group, const QVariantMap& values);

    // The in-transaction part alone: edits the first row; false after the
    // missing-row message; database errors are thrown.
    static bool writeRow(const QString& procedure, MeetSettingsGroup group, const QVariantMap& values);

private:
    QString m_procedure;
    std::vector<qint16> m_marks;
    std::function<bool()> m_also;
};
