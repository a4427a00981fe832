#pragma once
// The event of the windows that take it from a typed event number rather than from the
// programme list (the heat data move, the re-judging): the event number box with the
// label "競技No", the bordered event text below it, and the programme row they read.
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;
class Recordset;

// The programme rows with their class name (クラス名称) and stroke table (iTable); the
// caller appends its WHERE and ORDER BY.
const QString& programmeHeadingQuery();

// The event text of a row of that query: the sex word and a blank (nothing for an
// unknown sex), then 距離, 種目 and 予決 as stored, each followed by a blank, then
// クラス名称 (nothing when Null).
QString eventHeadingText(const Recordset& programme);

struct EventNumberBox {
    QLineEdit* txtNo = nullptr;          // centred, at most 4 characters
    QLabel* lblShumokName = nullptr;     // the event text
};

// Puts "競技No", the number box and the event text at the top left of the form.
EventNumberBox addEventNumberBox(QWidget* form);
