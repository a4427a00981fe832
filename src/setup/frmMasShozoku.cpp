/*
 * Extends the shared number-and-name grid screen with the re-assignment of affiliation numbers.
 * The button and F3 both lead to CmdReLoad_Click, which settles unsaved edits, asks for
 * confirmation, runs funShozokuAssign and then loads the grid again. Any step that is declined or
 * fails ends the run before the next one starts. The remaining keys go to the base class.
 */
#include "setup/frmMasShozoku.h"

#include <algorithm>

#include "setup/FormKeys.h"

#include <QApplication>
#include <QPushButton>

#include "common/MsgBox.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ShozokuAssign.h"
#include "common/Messages.h"

namespace {

const QString kReassignQuestion = QStringLiteral(
    "この処理は、所属情報を削除し、選手登録を元に所属情報を再登録します。\r\n"
    "所属番号の変更は選手へ反映されます。また、番号再割当後、\r\n"
    "チーム登録へ該当チーム名のみ番号が反映されます。\r\n"
    "このため、現在登録してあります所属№が変更になります。\r\n"
    "なお、選手使用所属の設定をしている所属名が対象になります。\r\n"
    "\r\n"
    "処理を続けますか？\r\n");

}  // namespace

frmMasShozoku::frmMasShozoku(QWidget* parent)
    : NumberedNameScreen(QStringLiteral("所属"), QStringLiteral("所属番号"), QStringLiteral("所属名"),
                         QStringLiteral("ヨミガナ"), 1017, {16, 16, 20, 16}, parent) {
    setObjectName(QStringLiteral("frmMasShozoku"));
    setWindowTitle(QStringLiteral("所属名登録"));
    CmdReLoad = new QPushButton(QStringLiteral("所属再割当 (F3)"), this);
    CmdReLoad->setObjectName(QStringLiteral("CmdReLoad"));
    connect(CmdReLoad, &QPushButton::clicked, this, &frmMasShozoku::CmdReLoad_Click);
    resize(400, 467);  // 6000 x 7000 twips
    Form_Load();
}

void frmMasShozoku::CmdReLoad_Click() {
    // The reload after the re-assignment replaces the grid: unsaved edits are
    // saved first or given up knowingly.
    if (GetUPD()) {
        switch (askSaveChanges()) {
        case vbYes:
            // Ends the cell edit first, so that a text still being typed belongs to what SaveData
            // stores.
            vasData->setEditMode(false);
            if (!SaveData()) return;
            break;
        case vbNo:
            // Nothing is discarded yet: if the next question is cancelled, the edits are still in
            // the grid and still count as changed.
            break;
        default:
            return;
        }
    }
    // Cancel is the preset button, so a stray Enter does not start the rebuild.
    if (MsgBox(kReassignQuestion, vbOKCancel + vbDefaultButton2, QStringLiteral("Information")) != vbOK) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = funShozokuAssign();
    QApplication::restoreOverrideCursor();
    if (!done) return;
    MsgBox(QStringLiteral("所属再割当が終了しました"), vbOKOnly);
    // The changed flag is dropped only once the new rows are really loaded.
    if (GetListUp(-1)) LetUPD(false);
}

bool frmMasShozoku::functionKey(int key) {
    if (key == Qt::Key_F3) {
        CmdReLoad_Click();
        return true;
    }
    return NumberedNameScreen::functionKey(key);
}

void frmMasShozoku::resizeEvent(QResizeEvent* event) {
    NumberedNameScreen::resizeEvent(event);
    // Right of the print frame: the re-assignment above the save and close buttons,
    // which stand side by side; none reaches past the right edge.
    const int left = CmdSave->x();
    const int right = width() - tw(120);
    CmdReLoad->setGeometry(left, height() - tw(1200), std::min(tw(2850), right - left), tw(375));
    CmdEnd->move(std::min(left + CmdSave->width() + tw(120), right - CmdEnd->width()), height() - tw(700));
    CmdSave->move(left, height() - tw(700));
}
