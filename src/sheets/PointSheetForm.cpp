/*
 * Runs the screen of the point sheets: a class choice, three tabs with a grid each, and buttons
 * for building, sorting and printing. setUp must come before any other use, because it creates the
 * widgets and reads the meet settings; their FLDC value decides which sheets exist and which tab
 * each one takes. The click handlers guard and frame the work, while buildSheets, resortShown and
 * printShown do it. The outcome of the last build is kept in m_complete, and printing is refused
 * while it is false.
 */
#include "sheets/PointSheetForm.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/MeetAccess.h"
#include "common/DbErrors.h"
#include "common/MsgBox.h"
#include "platform/db/DbError.h"
#include "platform/grid/SpreadGrid.h"
#include "report/ReportOutput.h"
#include "platform/print/ReportTarget.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "sheets/PointSheetPrint.h"
#include "sheets/PointTotalsSheet.h"

namespace {

// The title a printed sheet's file is named by: the screen's caption without "印刷", and
// the sheet's tab ("ポイント総合_男子").
QString sheetTitle(QString caption, const QString& tab) {
    // Chops the two characters of "印刷". A blank tab caption adds nothing, so the name does not end
    // in an underscore.
    if (caption.endsWith(QStringLiteral("印刷"))) caption.chop(2);
    return tab.trimmed().isEmpty() ? caption : caption + QLatin1Char('_') + tab.trimmed();
}

}  // namespace

// Sets just the name, title and font. The child widgets do not exist until setUp has run.
PointSheetForm::PointSheetForm(const QString& objectName, const QString& caption, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
}

namespace {

QRect pixels(const QRect& twips) { return twRect(twips.x(), twips.y(), twips.width(), twips.height()); }

}  // namespace

void PointSheetForm::setUp(const QString& restText, const PointSheetPlaces& places) {
    m_restText = restText;
    auto* label3 = new QLabel(QStringLiteral("クラス"), this);
    label3->setGeometry(pixels(places.classLabel));
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(pixels(places.classCombo));
    Command5 = new QPushButton(QStringLiteral("結果作成 (F5)"), this);
    Command5->setGeometry(pixels(places.build));
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(pixels(places.tabs));
    // Each grid on a page of its own, so that a tab without a sheet shows an empty page.
    for (int i = 0; i < 3; ++i) {
        // The page needs no parent here: addTab hands it to the tab widget, and the page in turn
        // owns its grid, so both are deleted along with the form.
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(tw(60), tw(60), tw(60), tw(60));
        sheets[size_t(i)] = new SpreadGrid(page);
        sheets[size_t(i)]->setObjectName(QStringLiteral("sheet%1").arg(i));
        layout->addWidget(sheets[size_t(i)]);
        SSTab1->addTab(page, QStringLiteral("   "));
    }
    Command1 = new QPushButton(QStringLiteral("並べ替え (F1)"), this);
    Command1->setGeometry(pixels(places.sort));
    Command4 = new QPushButton(QStringLiteral("印刷 (F4)"), this);
    Command4->setGeometry(pixels(places.print));
    Command10 = new QPushButton(QStringLiteral("終了 (F10)"), this);
    Command10->setGeometry(pixels(places.close));
    Label2 = new QLabel(this);
    Label2->setGeometry(pixels(places.status));
    Label2->setFrameShape(QFrame::Box);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    Label2->setText(restText);

    connect(Command5, &QPushButton::clicked, this, &PointSheetForm::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &PointSheetForm::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &PointSheetForm::Command4_Click);
    connect(Command10, &QPushButton::clicked, this, [this] { closeScreen(this); });
    new FormKeys(
        this,
        [this](int key) {
            // Keys go through the same handlers as the buttons. A disabled button does not stop a
            // key, which is why the handlers check isEnabled themselves. F10 is the one key left
            // for the last branch.
            if (key == Qt::Key_F1) Command1_Click();
            else if (key == Qt::Key_F4) Command4_Click();
            else if (key == Qt::Key_F5) Command5_Click();
            else closeScreen(this);
            return true;
        },
        {Qt::Key_F1, Qt::Key_F4, Qt::Key_F5, Qt::Key_F10});

    // Without settings the form stays open but can only be closed: the three work buttons are
    // disabled, and setUp ends before the captions and grids are prepared.
    m_settingsOk = funGetGameSetting(mGameSet);
    if (!m_settingsOk) {
        Command5->setEnabled(false);
        Command1->setEnabled(false);
        Command4->setEnabled(false);
        return;
    }
    if (mGameSet.クラス分け) {
        try {
            // The class number travels as the item's data, next to the text that pointClass later
            // turns into a code.
            for (const ClassChoice& c : pointClassChoices()) Combo1->addItem(c.text, c.number);
        } catch (const DbError& e) {
            showDbErrorBox(e, QStringLiteral("クラスコンボ作成"), QStringLiteral("(対象：クラスデータ)"));
            // Without its classes the meet's sheets cannot be chosen: nothing is built.
            for (QPushButton* b : {Command5, Command1, Command4}) b->setEnabled(false);
        }
        if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    } else {
        Combo1->setEnabled(false);
        Combo1->setStyleSheet(QStringLiteral("background-color: #C0C0C0"));
    }
    m_captions = subUnitCaptionSet(mGameSet.FLDB);
    // The first index is the FLDC mode: 1 has the combined sheet alone, 2 men and women, 3 all
    // three. Row 0 is a filler so that the mode can be used as it is.
    static const QString kCaptions[4][3] = {{},
                                            {QStringLiteral("総合"), QStringLiteral("  "), QStringLiteral("  ")},
                                            {QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("   ")},
                                            {QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("総合")}};
    const int mode = mGameSet.FLDC;
    for (int i = 0; i < 3; ++i) {
        setupSheet(*sheets[size_t(i)]);
        // An unknown mode still gets its grids set up, but the tabs keep the blank captions they
        // were created with.
        if (mode < 1 || mode > 3) continue;
        SSTab1->setTabText(i, kCaptions[mode][i]);
        // A blank caption marks a tab without a sheet. Hiding its grid also makes shownRows return
        // 0 there, so nothing is printed from it.
        sheets[size_t(i)]->setVisible(!kCaptions[mode][i].trimmed().isEmpty());
    }
    SSTab1->setCurrentIndex(0);
}

QString PointSheetForm::pointClass() const {
    // "00" stands for a meet without classes, and also for an empty class list, where there is no
    // text to convert.
    if (!mGameSet.クラス分け || Combo1->count() == 0) return QStringLiteral("00");
    return pointClassCode(Combo1->currentText());
}

SpreadGrid* PointSheetForm::shownSheet() const {
    const int tab = SSTab1->currentIndex();
    // QTabWidget answers -1 when no tab is current, which becomes a null pointer here; callers
    // have to check for it.
    return tab >= 0 && tab < 3 ? sheets[size_t(tab)] : nullptr;
}

// A slot is a kind of sheet, not a tab number: the first tab holds the combined sheet in mode 1
// but the men's in modes 2 and 3. A slot the mode does not have gives null, such as the combined
// one in mode 2.
SpreadGrid* PointSheetForm::sheetOf(int slot) const {
    switch (mGameSet.FLDC) {
    case 1: return slot == kSlotCombined ? sheets[0] : nullptr;
    case 2: return slot == kSlotMen ? sheets[0] : slot == kSlotWomen ? sheets[1] : nullptr;
    case 3: return slot == kSlotMen ? sheets[0] : slot == kSlotWomen ? sheets[1] : sheets[2];
    default: return nullptr;
    }
}

// Must name just those slots for which sheetOf has a grid in the same mode. The men's sheet, on
// the first tab in modes 2 and 3, is built last.
std::vector<int> PointSheetForm::buildOrder() const {
    switch (mGameSet.FLDC) {
    case 1: return {kSlotCombined};
    case 2: return {kSlotWomen, kSlotMen};
    case 3: return {kSlotCombined, kSlotWomen, kSlotMen};
    default: return {};
    }
}

int PointSheetForm::shownRows() const {
    const SpreadGrid* grid = shownSheet();
    // Visibility is tested as well as the row count, because a grid on a tab without a sheet
    // exists but is hidden.
    return grid && grid->isVisible() ? grid->dataRowCount() : 0;
}

void PointSheetForm::refuseIncomplete() {
    MsgBox(QStringLiteral("結果作成が中断されたため、最後まで作成し直してください。"), vbExclamation,
           QStringLiteral("[Warning]"));
}

void PointSheetForm::Command5_Click() {
    if (!m_settingsOk || !Command5->isEnabled()) return;
    // Disabling the button also blocks F5, so a second build cannot start through this handler
    // while one is running.
    Command5->setEnabled(false);
    Label2->setText(QStringLiteral("  結果作成中 ・・・"));
    Label2->setStyleSheet(QStringLiteral("color: blue; background-color: #FFFF80"));
    {
        // The inner block ends the busy pointer's life before the outcome is put in the label.
        BusyPointer busy;
        m_complete = buildSheets();
    }
    // After a broken-off build the label keeps its message instead of the resting text, and
    // m_complete stays false until a later build succeeds.
    Label2->setText(m_complete ? m_restText : QStringLiteral(" 結果作成が中断されました。"));
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    Command5->setEnabled(true);
}

void PointSheetForm::Command1_Click() {
    if (!m_settingsOk || !Command1->isEnabled()) return;
    Command1->setEnabled(false);
    // Sorting does not need a complete build and leaves m_complete unchanged.
    resortShown();
    Command1->setEnabled(true);
}

void PointSheetForm::Command4_Click() {
    if (!m_settingsOk || !Command4->isEnabled()) return;
    Command4->setEnabled(false);
    SpreadGrid* grid = shownSheet();
    // The checks run from the plainest to the costliest: no rows, then an unfinished build, then
    // refusePrintChoice, where true means not to print. Only after them is a target opened.
    if (shownRows() == 0 || !grid) {
        MsgBox(QStringLiteral("該当ﾃﾞｰﾀがありません。"), vbOKOnly, QStringLiteral("[Warning]"));
    } else if (!m_complete) {
        refuseIncomplete();
    } else if (!refusePrintChoice()) {
        // The tab caption supplies the sheet's part of the header, so the print matches the tab on
        // view at this moment.
        const QString header = pointPrintHeader(mGameSet.大会名1, sheetTitleCode(SSTab1->tabText(SSTab1->currentIndex())),
                                                Combo1->currentText());
        const QString footer = pointPrintFooter(QDateTime::currentDateTime());
        std::unique_ptr<ReportTarget> target =
            openReportTarget(this, QStringLiteral("印刷"), sheetTitle(windowTitle(), SSTab1->tabText(SSTab1->currentIndex())));
        // A print cancelled from its dialog ends without a message.
        const GridPrintResult result = target ? printShown(*grid, header, footer, *target) : GridPrintResult::Cancelled;
        // Printed can come only from printShown, which runs only with a target, so the pointer is
        // not null when it is dereferenced below.
        if (result == GridPrintResult::Printed)
            tellReportWritten(*target);
        else if (result == GridPrintResult::Nothing)
            MsgBox(QStringLiteral("該当ﾃﾞｰﾀがありません。"), vbOKOnly, QStringLiteral("[Warning]"));
        else if (result == GridPrintResult::Failed)
            MsgBox(QStringLiteral("印刷できませんでした。"), vbCritical, QStringLiteral("[Warning]"));
    }
    Command4->setEnabled(true);
}
