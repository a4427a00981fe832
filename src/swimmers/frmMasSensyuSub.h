#pragma once
// The event picker (ﾌﾟﾛｸﾞﾗﾑ選択): the programme's events of one sex, one line per
// stroke, distance and class; a double click copies the line into the entry
// grid of the editor that opened the picker and closes the picker.
#include <QPointer>
#include <QWidget>

#include "swimmers/EventPickerTarget.h"

class SpreadGrid;

class frmMasSensyuSub : public QWidget {
    Q_OBJECT
public:
    // `opener` is the editor the picks go to (also a QObject: the picker stops
    // writing when it is gone).
    frmMasSensyuSub(EventPickerTarget* opener, QObject* openerObject, QWidget* parent = nullptr);

    // Fills the list for the opener's sex; false when there is no opener or the
    // programme cannot be read.
    bool funListUp();

    SpreadGrid* vasData = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void vasData_DblClick(int col, int row);

    EventPickerTarget* m_opener;
    QPointer<QObject> m_openerObject;
    bool m_classUse = false;
    bool m_activationHooked = false;
};

// Closes any open picker and opens one for `opener` as a child window beside
// `near` (in its window area when it has one). Returns the picker.
frmMasSensyuSub* openEventPicker(EventPickerTarget* opener, QWidget* openerWidget);
// Closes the picker that serves `openerWidget`, if one is open.
void closeEventPicker(QWidget* openerWidget);
