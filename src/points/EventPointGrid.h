#pragma once
// The stored points of one event as the point calculation screen's grid shows and
// corrects them: one line per unit of the event's SWRSTN rows under the calculation key
// and the view (the sex of a mixed event, the class under class mixing), the checks of
// a typed unit code and of typed values, and the save of the lines.
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

// The event and view whose rows the grid holds.
struct PointGridView {
    qint16 eventNo = 0;      // 競技番号
    QString key;             // calculation key
    qint16 countingCode = 0;
    bool relay = false;
    qint16 eventSex = 0;
    qint16 eventClass = 0;
    bool mixed = false;      // shows one sex
    qint16 viewSex = 1;
    bool classMixing = false;
    qint16 viewClass = 0;    // 0 all classes, -1 none chosen

    // Lines can be stored only where their class is known.
    bool editable() const { return !classMixing || viewClass > 0; }
    QString sexText() const;  // FLDSex of a stored line
};

// One line of the grid.
struct PointGridLine {
    QString unit;                     // 20 characters
    QString points;                   // as shown or typed
    std::array<QString, 10> counts;   // places 1 to 10
    // A line as loaded: its FLDE and FLDNo01..FLDNo10 as stored.
    QVariantList stored;
};

// The event's rows of the view, highest points first. Database errors are thrown.
std::vector<PointGridLine> readEventPointLines(const PointGridView& view);

// The name of a unit: member body or regional body names cut or padded to 20 bytes, the
// affiliation name, the search code itself. Blank when the unit has none; nothing when
// the body's name could not be read (the error has been shown).
std::optional<QString> pointUnitName(qint16 countingCode, const QString& unit);
// 所属名 of the affiliation cut to 20 bytes; "" when there is no such affiliation.
QString funGetShozokuName(qint32 number);

// A typed unit code normalised (numbers right-aligned in their field, padded to 20),
// with its name, or the refusal to show.
struct CheckedUnit {
    QString code;
    QString name;
    QString refusal;  // "同じコードが存在します。" / "データがありません。"
    bool failed = false;  // the name could not be read; the error has been shown
};
// `others`: the codes of the other lines.
CheckedUnit funCheckUnitCode(qint16 countingCode, const QString& typed, const std::vector<QString>& others);

// The first bad value of the lines, as the message to show: points must be a number
// from 0 to 9999.9 and counts whole numbers from 0 to 32767 (empty cells are 0).
// Empty when every line is good.
QString checkPointLines(const std::vector<PointGridLine>& lines);

// Stores the lines (blank codes passed over) in one transaction under the write mark
// of the point data, compared with the lines as the grid loaded them (`loaded`): only
// a line whose points or counts the operator changed is written, and only those; a line
// another writer changed or deleted meanwhile (a recalculation, a clearing of the
// points) is written over only after the question. True when stored, and `loaded` then
// holds the lines as stored now; false after a message or a No.
bool saveEventPointLines(const PointGridView& view, std::vector<PointGridLine>& loaded,
                         const std::vector<PointGridLine>& lines, const QString& title);
