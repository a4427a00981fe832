#pragma once
// システム間転送 <復元>: replaces the open meet's data by a meet read from an
// old-system diskette set (OldSetTransfer), the diskettes read in the order 大会１,
// 大会２, 競技. Check1 takes in data of the old DOS edition.
#include "exchange/oldset/OldSetScreen.h"

class frmDataSysRest : public OldSetScreen {
    Q_OBJECT
public:
    explicit frmDataSysRest(QWidget* parent = nullptr);

protected:
    void runJob() override;
    void driveChosen() override { m_driveSet = true; }

private:
    bool m_driveSet = false;  // the first diskette's prompt is left out once
};
