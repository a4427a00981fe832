#pragma once
// システム間転送 <複製作成>: copies the open meet onto an old-system diskette set
// (OldSetTransfer), the diskettes asked for in the order 大会２, 競技, 大会１.
#include <memory>

#include "exchange/oldset/OldSetScreen.h"

class CopyTarget;

class frmDataSysCopy : public OldSetScreen {
    Q_OBJECT
public:
    explicit frmDataSysCopy(QWidget* parent = nullptr);
    ~frmDataSysCopy() override;

protected:
    void runJob() override;
    void driveChosen() override;

private:
    // The target's checks live while the screen is open (the 1.44 MB question once).
    std::unique_ptr<CopyTarget> m_target;
};
