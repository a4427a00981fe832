#pragma once
// Printing from the result intake: the shown heat (F6) or the whole event (F7), on the
// current printer or, with Shift held, on the second printer for this one job.
#include <QtGlobal>

class QWidget;

// The print parameters of the intake's prints: the report font, option slots 1, 1 and
// 999, every class, and the lap, birth-year, information and reaction options from
// the [PrintSetting] values the screen has read.
void setIntakePrintParameters();

// mode 1: every page of heat `heat` of the event `uid` (the para-swimming layout when
// it is switched on); mode 2: the results by event of `uid`, with laps when
// [PrintSetting] LAP is 1. Any other mode prints nothing. With `secondPrinter` the
// second printer is chosen for the job and the default printer afterwards.
void subOnlinePrint(QWidget* parent, int mode, qint32 uid, qint32 heat, bool secondPrinter);
