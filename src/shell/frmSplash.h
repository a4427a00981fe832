#pragma once
// The splash window shown while the program starts: logo, product name, version and
// the maker's notice, centred on the screen.
#include <QDialog>

class QLabel;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* lblVersion = nullptr;
};

// How long the splash stays, in milliseconds, for a start at msSinceMidnight: until
// the clock passes the whole second nearest to the start (halves to the even
// second) by one second; between 500 and 1500 ms.
int splashWaitMs(qint64 msSinceMidnight);
