#pragma once
// An editor whose entry grid the event picker (frmMasSensyuSub) fills. The
// editor that opens the picker hands itself over; the picker writes only into
// that editor.
#include <QString>

class EventPickerTarget {
public:
    virtual ~EventPickerTarget() = default;
    // The sex (1 男子, 2 女子) whose events the picker lists; 0 when none is set.
    virtual int pickerSex() const = 0;
    // Copies a picked event (coded items; an empty class empties the class) into
    // the entry grid's active row.
    virtual void takePickedEvent(const QString& stroke, const QString& distance, const QString& klass) = 0;
};
