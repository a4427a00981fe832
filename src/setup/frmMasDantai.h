#pragma once
// The regional bodies (地域団体名登録): number, name and reading of each body
// of table 団体, saved under write mark 1022.
#include "setup/NumberedNameScreen.h"

class frmMasDantai : public NumberedNameScreen {
    Q_OBJECT
public:
    explicit frmMasDantai(QWidget* parent = nullptr);
};
