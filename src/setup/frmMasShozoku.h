#pragma once
// The affiliations (所属名登録): number, name and reading of each affiliation
// of table 所属, saved under write mark 1017, and the re-assignment (F3) that
// rebuilds the table from the swimmers' main affiliations.
#include "setup/NumberedNameScreen.h"

class frmMasShozoku : public NumberedNameScreen {
    Q_OBJECT
public:
    explicit frmMasShozoku(QWidget* parent = nullptr);

    QPushButton* CmdReLoad = nullptr;  // "所属再割当 (F3)"
    void CmdReLoad_Click();

protected:
    bool functionKey(int key) override;
    void resizeEvent(QResizeEvent* event) override;
};
