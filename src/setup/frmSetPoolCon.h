#pragma once
// The pool conditions log (ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ): day, time, weather, air and water
// temperature and humidity, one grid row per observation, saved under write
// mark 1012.
#include "setup/MasterGridScreen.h"

class frmSetPoolCon : public MasterGridScreen {
    Q_OBJECT
public:
    explicit frmSetPoolCon(QWidget* parent = nullptr);

protected:
    bool prepareCheck() override;
    bool funCheck(int row) override;
    CellAnswer rowChanged(int col, int row) override;

private:
    QString m_firstDay;
    QString m_lastDay;
};
