/*
 * The competition print dialog: eight tabs of options that lead to a preview, a print run or text
 * files. The button handlers read the controls through options(), have the choice checked, write
 * the heat texts back into the boxes and store the resulting parameters in the global
 * gPrintParameters before the output starts. The information and reaction choices take another
 * path: they go into globals as soon as they are clicked. The position of a tab matters, because
 * its index is handed on with the options and kept in the INI file for the next opening.
 */
#include "report/frmPrintKyogi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "common/FileDialogs.h"
#include "common/IniFile.h"
#include "common/ListControl.h"
#include "common/AgesAndClasses.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/UnheldCharacterNotice.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/box/OutOfRoom.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "report/CompetitionFileOutput.h"
#include "report/ReportOutput.h"
#include "report/ReportDispatch.h"
#include "report/ReportSettings.h"
#include "report/frmPreview.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"
#include "shell/IProgrammeList.h"
#include "platform/box/FocusMove.h"

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

QFont makeFont(const QString& family, double size, bool bold) {
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

QGroupBox* frame(const QString& caption, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setFont(makeFont(kPGothic, 9, true));
    // option() adds its buttons to this layout, so a box passed to it must already have one.
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(2);
    return box;
}

QRadioButton* option(const QString& caption, QGroupBox* box, QButtonGroup* group, bool checked = false) {
    auto* button = new QRadioButton(caption, box);
    button->setChecked(checked);
    box->layout()->addWidget(button);
    // The group only makes the buttons exclude each other. It is given no ids: the choice is read
    // back through checkedIndex from the button's place in its member array.
    group->addButton(button);
    return button;
}

QLineEdit* heatBox(QWidget* parent, const QString& text = QString()) {
    auto* box = new QLineEdit(text, parent);
    keepToRoom(box, 2);
    box->setAlignment(Qt::AlignRight);
    box->setFont(makeFont(kPGothic, 11.25, true));
    box->setFixedWidth(40);
    return box;
}

// Tabs high enough for a caption of two lines.
class TwoLineTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        // Flags of 0 let the measurement break at the newline that shownTabCaption puts into the
        // caption, so the height covers both lines. The style's vertical tab space is added, and a
        // larger hint from the base class is kept.
        const int textHeight = fontMetrics().size(0, tabText(index)).height();
        size.setHeight(std::max(size.height(), textHeight + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this)));
        return size;
    }
};

class KyogiTabs : public QTabWidget {
public:
    // setTabBar is protected in QTabWidget, hence the derived class, and it must be called before
    // the first tab is added.
    explicit KyogiTabs(QWidget* parent) : QTabWidget(parent) { setTabBar(new TwoLineTabBar(this)); }
};

// A tab's caption as shown: its words, stored apart by blanks, one under the other.
QString shownTabCaption(const QString& stored) {
    // simplified() trims the ends and turns each run of blanks, full-width ones included, into one
    // blank, so a wide gap gives a single line break. A caption without a gap stays on one line.
    return stored.simplified().replace(QLatin1Char(' '), QLatin1Char('\n'));
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(makeFont(kPGothic, 11.25, true));
    return label;
}

// Empty slots are passed over, because OptName and OptName2 are filled from slot 1 on. The
// fallback is returned when no button is checked, so it should be a value that one of the buttons
// stands for.
int checkedIndex(const auto& buttons, int fallback = 0) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i]->isChecked()) return int(i);
    return fallback;
}

// The tab's check box and box, visible only for the continuous sheets.
void showStartHeat(QCheckBox* check, QLineEdit* box, bool continuous) {
    check->setVisible(continuous);
    box->setVisible(continuous);
}

// Selects the whole text of a heat box (right-trimmed) when it gets the focus.
class HeatBoxFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && isOperatorsFocusMove(event)) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                // Blanks at the end are taken off first so that the selection covers only the text
                // that typing is to replace.
                QString text = box->text();
                while (text.endsWith(u' ')) text.chop(1);
                box->setText(text);
                box->selectAll();
            }
        }
        // Returning false lets the line edit handle the event as well; the filter only prepares
        // the text.
        return false;
    }
};

}  // namespace

frmPrintKyogi::frmPrintKyogi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPrintKyogi"));
    setWindowTitle(QStringLiteral("競技印刷"));
    buildControls();
    new FormKeys(this,
                 [this](int key) {
                     switch (key) {
                     case Qt::Key_F2: cmd2nd_Click(); return true;
                     case Qt::Key_F3: cmdPreview_Click(); return true;
                     case Qt::Key_F4: CmdPrint_Click(); return true;
                     // F10 is the one key in the list below without a case of its own, so it
                     // arrives here.
                     default: CmdEnd_Click(); return true;
                     }
                 },
                 {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F10});
    // Runs after buildControls because it hides, fills and selects in the finished controls.
    Form_Load();
}

// ---------------------------------------------------------------- controls

void frmPrintKyogi::buildControls() {
    // The dialog is as large as it is designed (12060 x 5985 twips with its frame); each
    // tab lays its frames out in columns under its heading.
    setFixedSize(tw(12060) - 8, tw(5985) - 30);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    TabPrint = new KyogiTabs(this);
    TabPrint->setObjectName(QStringLiteral("TabPrint"));
    layout->addWidget(TabPrint, 1);
    // One filter object, owned by the dialog, serves all the heat boxes.
    auto* focus = new HeatBoxFocus(this);

    // The file output frame and the status line of a tab, in the column given.
    auto fileFrame = [this](int index, QWidget* page, QBoxLayout* column, QLabel*& status) {
        // The index is the number of the file frame, not of the tab: frames 0 to 4 stand on tabs
        // 1, 2, 3, 5 and 6. CmdSave_Click chooses its check and its writer by this number. The
        // status parameter is a reference to a member pointer, so the label made here becomes the
        // member that statusLabel returns.
        auto* box = new QGroupBox(QStringLiteral("ファイル出力　出力先指定"), page);
        box->setFont(makeFont(kPGothic, 9, true));
        auto* row = new QHBoxLayout(box);
        Dir1[index] = new QLineEdit(QDir::toNativeSeparators(outputFolder()), box);
        Dir1[index]->setReadOnly(true);
        Drive1[index] = new QToolButton(box);
        Drive1[index]->setText(QStringLiteral("..."));
        CmdSave[index] = new QPushButton(QStringLiteral("出力 "), box);
        row->addWidget(Dir1[index], 1);
        row->addWidget(Drive1[index]);
        row->addWidget(CmdSave[index]);
        // The index is captured by value, since the handler runs long after this builder has
        // returned.
        connect(Drive1[index], &QToolButton::clicked, this, [this, index] {
            const QString chosen = chooseFolder(this, QString(), Dir1[index]->text());
            // An empty answer leaves the folder boxes and the remembered folder as they were.
            if (chosen.isEmpty()) return;
            // One output folder for every file: the one chosen last.
            for (QLineEdit* dir : Dir1) dir->setText(QDir::toNativeSeparators(chosen));
            rememberOutputFolder(chosen);
        });
        connect(CmdSave[index], &QPushButton::clicked, this, [this, index] { CmdSave_Click(index); });
        status = new QLabel(page);
        status->setFrameShape(QFrame::Box);
        column->addWidget(box);
        column->addWidget(status);
    };
    // A page: its heading, then a row of columns (the columns it asks for).
    struct Page {
        // Page is a handle of plain pointers. The widgets belong to the tab widget, so the same
        // variable can be given the next tab's page without affecting the one before.
        QWidget* widget;
        QHBoxLayout* columns;
        QVBoxLayout* column(int stretch = 0) {
            auto* c = new QVBoxLayout;
            c->setSpacing(4);
            columns->addLayout(c, stretch);
            return c;
        }
        void end() {
            // Pushes the contents of each column to the top. It is called once the columns are
            // filled, because a widget added afterwards would stand below the stretch.
            for (int i = 0; i < columns->count(); ++i)
                if (auto* c = qobject_cast<QVBoxLayout*>(columns->itemAt(i)->layout())) c->addStretch(1);
        }
    };
    auto newPage = [this](const QString& caption, const QString& headingText) {
        auto* page = new QWidget(TabPrint);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(8, 6, 8, 6);
        v->setSpacing(6);
        v->addWidget(heading(headingText, page));
        auto* columns = new QHBoxLayout;
        columns->setSpacing(10);
        v->addLayout(columns, 1);
        TabPrint->addTab(page, shownTabCaption(caption));
        return Page{page, columns};
    };

    // Tabs 0 and 4: the programme-form sheets.
    auto programmePage = [&](bool results) {
        Page page = results ? newPage(QStringLiteral("　ﾌﾟﾛｸﾞﾗﾑ形式    結果印刷"),
                                      QStringLiteral("プログラム形式（競技結果）印刷を行います"))
                            : newPage(QStringLiteral("　ﾌﾟﾛｸﾞﾗﾑ形式 　　ｽﾀｰﾄﾘｽﾄ"),
                                      QStringLiteral("プログラム形式（スタートリスト）印刷を行います"));
        // References to the members let one body fill the controls of either programme tab.
        // options() reads both sets back with one lambda, so the two must keep the same slots.
        auto& kumi = results ? OptKumi2 : OptKumi;
        auto& syumoku = results ? optSyumoku2 : optSyumoku;
        auto& sensyu = results ? optSensyu2 : optSensyu;
        auto& print = results ? optPrint2 : optPrint;
        QVBoxLayout* column = page.column();
        QGroupBox* box = frame(QStringLiteral("組数"), page.widget);
        auto* group = new QButtonGroup(box);
        // options() works out the heats per page from the slot, so the order 8, 10, 12 has to
        // stay.
        kumi[0] = option(QStringLiteral("8組版"), box, group, true);
        kumi[1] = option(QStringLiteral("10組版"), box, group);
        kumi[2] = option(QStringLiteral("12組版"), box, group);
        column->addWidget(box);
        auto* outer = new QCheckBox(QStringLiteral("外枠印刷"), page.widget);
        column->addWidget(outer);
        QGroupBox* fonts = frame(QStringLiteral("ﾌｫﾝﾄ設定"), page.widget);
        QGroupBox* eventFont = frame(QStringLiteral("種目名"), fonts);
        group = new QButtonGroup(eventFont);
        syumoku[0] = option(QStringLiteral("ｺﾞｼｯｸ"), eventFont, group, true);
        syumoku[1] = option(QStringLiteral("明朝"), eventFont, group);
        QGroupBox* nameFont = frame(QStringLiteral("選手名"), fonts);
        group = new QButtonGroup(nameFont);
        sensyu[0] = option(QStringLiteral("ｺﾞｼｯｸ"), nameFont, group, true);
        sensyu[1] = option(QStringLiteral("明朝"), nameFont, group);
        // frame() has given the box a vertical layout, and a widget takes only one, so that one is
        // deleted before the row is set. The two inner frames are children of the box and not of
        // the layout, so they survive.
        delete fonts->layout();
        auto* fontRow = new QHBoxLayout(fonts);
        fontRow->addWidget(eventFont);
        fontRow->addWidget(nameFont);
        page.column()->addWidget(fonts);
        if (results) {
            box = frame(QStringLiteral("選手名"), page.widget);
            group = new QButtonGroup(box);
            // Slot 0 stays unused so that the slot itself is the value handed over: 1 or 2 for
            // results, 1 to 4 for the start list.
            OptName2[1] = option(QStringLiteral("漢字"), box, group, true);
            OptName2[2] = option(QStringLiteral("カタカナ"), box, group);
        } else {
            box = frame(QStringLiteral("情報印刷"), page.widget);
            group = new QButtonGroup(box);
            OptName[1] = option(QStringLiteral("通常"), box, group, true);
            OptName[2] = option(QStringLiteral("氏名ヨミガナ"), box, group);
            OptName[3] = option(QStringLiteral("選手番号・ｴﾝﾄﾘｰﾀｲﾑ"), box, group);
            OptName[4] = option(QStringLiteral("年齢・クラス名"), box, group);
        }
        page.column()->addWidget(box);
        box = frame(QStringLiteral("印刷方法"), page.widget);
        group = new QButtonGroup(box);
        print[0] = option(QStringLiteral("1競技毎"), box, group, true);
        // The slot is the print method handed over and not the position on the screen: the second
        // button is method 3. Methods 1 and 2 are the continuous sheets, the ones that show the
        // start heat box.
        print[3] = option(QStringLiteral("1競技毎（団体付）"), box, group);
        print[1] = option(QStringLiteral("連続"), box, group);
        print[2] = option(QStringLiteral("連続(新記録付)"), box, group);
        auto* check = new QCheckBox(QStringLiteral("開始組指定"), box);
        QLineEdit* start = heatBox(box);
        start->setObjectName(results ? QStringLiteral("txtKaishi2") : QStringLiteral("txtKaishi1"));
        start->installEventFilter(focus);
        auto* startRow = new QHBoxLayout;
        startRow->addWidget(check);
        startRow->addWidget(start);
        startRow->addStretch(1);
        static_cast<QVBoxLayout*>(box->layout())->addLayout(startRow);
        // Matches method 0, which is preset. Presetting a button sends no clicked signal, so
        // without this line the start heat would be visible until the first click.
        showStartHeat(check, start, false);
        for (int i = 0; i < 4; ++i)
            connect(print[i], &QRadioButton::clicked, this,
                    [check, start, i] { showStartHeat(check, start, i == 1 || i == 2); });
        page.column()->addWidget(box);
        page.end();
        (results ? ChkKaishi2 : ChkKaishi1) = check;
        (results ? txtKaishi2 : txtKaishi1) = start;
        (results ? ChkOuter2 : chkOuter) = outer;
    };

    // Tabs get their index from the order in which they are added here. That index goes out as
    // o.tab, is stored as Select and is compared with the kTab constants, so moving a block
    // changes what the tab prints.
    programmePage(false);

    // Tab 1: start list.
    Page page = newPage(QStringLiteral("ｽﾀｰﾄﾘｽﾄ"), QStringLiteral("スタートリスト印刷を行います"));
    QVBoxLayout* column = page.column();
    chkAll = new QCheckBox(QStringLiteral("全組印刷"), page.widget);
    chkAll->setFont(makeFont(kPGothic, 11.25, true));
    column->addWidget(chkAll);
    fraStartRange = frame(QStringLiteral("組指定"), page.widget);
    {
        auto* range = new QWidget(fraStartRange);
        auto* row = new QHBoxLayout(range);
        row->setContentsMargins(0, 0, 0, 0);
        txtStartClass = heatBox(range);
        txtStartClass->setObjectName(QStringLiteral("txtStartClass"));
        txtEndClass = heatBox(range);
        txtEndClass->setObjectName(QStringLiteral("txtEndClass"));
        row->addWidget(txtStartClass);
        row->addWidget(new QLabel(QStringLiteral("～"), range));
        row->addWidget(txtEndClass);
        fraStartRange->layout()->addWidget(range);
        txtStartClass->installEventFilter(focus);
        txtEndClass->installEventFilter(focus);
    }
    column->addWidget(fraStartRange);
    // Hiding the frame does not clear its boxes. options() still reads both texts and hands them
    // over beside the all-heats flag.
    connect(chkAll, &QCheckBox::toggled, this, [this](bool on) { fraStartRange->setVisible(!on); });
    fileFrame(0, page.widget, page.column(1), Label4);
    page.end();

    // Tab 2: results by heat.
    page = newPage(QStringLiteral("組別"), QStringLiteral("組別競技結果印刷を行います"));
    column = page.column();
    ChkKumi = new QCheckBox(QStringLiteral("全組印刷"), page.widget);
    ChkKumi->setFont(makeFont(kPGothic, 11.25, true));
    column->addWidget(ChkKumi);
    QGroupBox* box = frame(QStringLiteral("組指定"), page.widget);
    txtKumi = heatBox(box, QStringLiteral("1"));
    txtKumi->setObjectName(QStringLiteral("txtKumi"));
    txtKumi->installEventFilter(focus);
    box->layout()->addWidget(txtKumi);
    column->addWidget(box);
    box = frame(QStringLiteral("情報印字"), page.widget);
    auto* group = new QButtonGroup(box);
    // The slots 0 to 3 are the values that storeInformationChoices puts into giInfoKumi. The set
    // on the results by event tab uses the same order for giInfoEvent.
    optQ_K[0] = option(QStringLiteral("印字しない"), box, group, true);
    optQ_K[1] = option(QStringLiteral("資格級"), box, group);
    optQ_K[2] = option(QStringLiteral("標準記録"), box, group);
    optQ_K[3] = option(QStringLiteral("すべて印字"), box, group);
    chkReactK = new QCheckBox(QStringLiteral("ﾘｱｸｼｮﾝ ＆  ﾘﾚｰ引継ぎ"), box);
    box->layout()->addWidget(chkReactK);
    page.column()->addWidget(box);
    fileFrame(1, page.widget, page.column(1), Label2);
    page.end();

    // Tab 3: results by event.
    page = newPage(QStringLiteral("種目別"), QStringLiteral("種目別競技結果印刷を行います"));
    column = page.column();
    ChkLank = new QCheckBox(QStringLiteral("ラップタイムを印字する"), page.widget);
    ChkLank->setFont(makeFont(kPGothic, 11.25, true));
    ChkLank->setChecked(true);
    column->addWidget(ChkLank);
    box = frame(QStringLiteral("クラス指定"), page.widget);
    lstClass = new QListWidget(box);
    // Several classes can be chosen together with Ctrl or Shift. The selected rows count here,
    // while the deck seeding list goes by its ticks.
    lstClass->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstClass->setFont(makeFont(kGothic, 9, false));
    box->layout()->addWidget(lstClass);
    column->addWidget(box, 1);
    box = frame(QStringLiteral("性別指定"), page.widget);
    cmbSex = new QComboBox(box);
    box->layout()->addWidget(cmbSex);
    column->addWidget(box);
    box = frame(QStringLiteral("情報印字"), page.widget);
    group = new QButtonGroup(box);
    optQ_S[0] = option(QStringLiteral("印字しない"), box, group, true);
    optQ_S[1] = option(QStringLiteral("資格級"), box, group);
    optQ_S[2] = option(QStringLiteral("標準記録"), box, group);
    optQ_S[3] = option(QStringLiteral("すべて印字"), box, group);
    chkReactS = new QCheckBox(QStringLiteral("ﾘｱｸｼｮﾝ ＆  ﾘﾚｰ引継ぎ"), box);
    chkReactS->setChecked(true);
    box->layout()->addWidget(chkReactS);
    page.column()->addWidget(box);
    column = page.column(1);
    box = frame(QStringLiteral("生年月日印字"), page.widget);
    group = new QButtonGroup(box);
    optYear[0] = option(QStringLiteral("通常印字"), box, group);
    // The year alone is preset, and options() names the same slot 1 as its fallback for this
    // group.
    optYear[1] = option(QStringLiteral("生年のみ"), box, group, true);
    optYear[2] = option(QStringLiteral("印字しない"), box, group);
    column->addWidget(box);
    fileFrame(2, page.widget, column, Label5);
    page.end();
    // Connected only now that both tabs are built, because storeInformationChoices reads the
    // controls of both at every call.
    for (auto* o : optQ_K) connect(o, &QRadioButton::clicked, this, [this] { storeInformationChoices(); });
    for (auto* o : optQ_S) connect(o, &QRadioButton::clicked, this, [this] { storeInformationChoices(); });
    connect(chkReactK, &QCheckBox::toggled, this, [this] { storeInformationChoices(); });
    connect(chkReactS, &QCheckBox::toggled, this, [this] { storeInformationChoices(); });

    // Called at this point so that the programme results become tab 4, between the results by
    // event and the new records.
    programmePage(true);

    // Tab 5: new records set.
    page = newPage(QStringLiteral("発生新記録一覧"), QStringLiteral("発生新記録一覧印刷を行います"));
    fileFrame(3, page.widget, page.column(1), lblStatus);
    page.end();

    // Tab 6: participants by event.
    page = newPage(QStringLiteral("種目別参加一覧"), QStringLiteral("種目別参加一覧印刷を行います"));
    column = page.column();
    {
        auto* choice = new QGroupBox(page.widget);
        // This box has no title and does not come from frame(), so it gets the layout that
        // option() needs here.
        new QVBoxLayout(choice);
        group = new QButtonGroup(choice);
        Option1[0] = option(QStringLiteral("選択種目の参加一覧印刷"), choice, group, true);
        Option1[1] = option(QStringLiteral("エントリー登録種目全て印刷"), choice, group);
        column->addWidget(choice);
    }
    fraRelay = frame(QStringLiteral("ﾘﾚｰ印刷対象"), page.widget);
    group = new QButtonGroup(fraRelay);
    optRelay[0] = option(QStringLiteral("ﾁｰﾑのみ"), fraRelay, group, true);
    optRelay[1] = option(QStringLiteral("選手のみ"), fraRelay, group);
    optRelay[2] = option(QStringLiteral("ﾁｰﾑ・選手両方"), fraRelay, group);
    column->addWidget(fraRelay);
    column = page.column(1);
    fraAllEntry = frame(QStringLiteral("【全て印刷】時の印刷種類選択"), page.widget);
    group = new QButtonGroup(fraAllEntry);
    optAllEntry[0] = option(QStringLiteral("種目別参加一覧"), fraAllEntry, group, true);
    optAllEntry[1] = option(QStringLiteral("エントリー人数一覧"), fraAllEntry, group);
    optAllEntry[2] = option(QStringLiteral("競技順人数一覧"), fraAllEntry, group);
    // Agrees with the preset choice of the selected event, for which the kind of full list has no
    // meaning. From then on Option1_Click keeps this frame and the relay frame opposite to each
    // other.
    fraAllEntry->setEnabled(false);
    column->addWidget(fraAllEntry);
    for (auto* o : Option1) connect(o, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    fileFrame(4, page.widget, column, Label13);
    page.end();

    // Tab 7: deck seeding.
    page = newPage(QStringLiteral(" ﾃﾞｯｷｼｰﾃﾞｨﾝｸﾞ"), QStringLiteral("デッキシーディング印刷を行います"));
    column = page.column();
    chkPlurality = new QCheckBox(QStringLiteral("複数ｸﾗｽ指定"), page.widget);
    chkPlurality->setFont(makeFont(kPGothic, 11.25, true));
    column->addWidget(chkPlurality);
    fraPlurality = frame(QStringLiteral("複数ｸﾗｽ指定処理"), page.widget);
    group = new QButtonGroup(fraPlurality);
    optPlurality[0] = option(QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑのみ"), fraPlurality, group, true);
    optPlurality[1] = option(QStringLiteral("優先順+ｴﾝﾄﾘｰﾀｲﾑ"), fraPlurality, group);
    column->addWidget(fraPlurality);
    box = frame(QStringLiteral("性別混合指定処理"), page.widget);
    group = new QButtonGroup(box);
    optSex[0] = option(QStringLiteral("優先順なし(混在)"), box, group, true);
    optSex[1] = option(QStringLiteral("優先順あり(性別順)"), box, group);
    column->addWidget(box);
    // Stays empty until the box for several classes is ticked; chkPlurality_Click then reads the
    // classes from the database.
    lstList = new QListWidget(page.widget);
    page.column(1)->addWidget(lstList, 1);
    page.end();
    connect(chkPlurality, &QCheckBox::clicked, this, [this] { chkPlurality_Click(); });

    // The buttons under the tabs.
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // Buttons stand from left to right in the order of the calls. The key named in a caption is
    // only text: the key itself is handled in the constructor, so the two have to be changed
    // together.
    auto button = [&](const QString& caption, void (frmPrintKyogi::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setFont(makeFont(kGothic, 9, false));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    cmd2nd = button(QStringLiteral("ｾｶﾝﾄﾞ印刷 (F2)"), &frmPrintKyogi::cmd2nd_Click);
    cmdPreview = button(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ (F3)"), &frmPrintKyogi::cmdPreview_Click);
    CmdPrint = button(QStringLiteral("印刷 (F4)"), &frmPrintKyogi::CmdPrint_Click);
    CmdEnd = button(QStringLiteral("終了 (F10)"), &frmPrintKyogi::CmdEnd_Click);
}

// ---------------------------------------------------------------- load and close

void frmPrintKyogi::Form_Load() {
    // The box for several classes starts without a tick, so its frame and list start hidden;
    // chkPlurality_Click shows them.
    fraPlurality->hide();
    lstList->hide();
    // The presets were made before the handlers were connected, so the globals are brought into
    // line once here. This comes before the database is read, so they are set even when that step
    // fails.
    storeInformationChoices();
    const bool loaded = runTrapped(QStringLiteral("Form_Load"), [&] {
        QVariant useClasses;
        if (!funTaikaiGetValue(QStringLiteral("クラス分け"), useClasses)) {
            MsgBox(QStringLiteral("[Form_Load:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbCritical);
            return false;
        }
        // A meet without classes has none to offer: the class list stays empty, and the check box
        // that would open the deck seeding list is hidden.
        if (useClasses.toBool()) funClassListSet(ListControl(lstClass));
        else chkPlurality->hide();
        return true;
    });
    // When the settings could not be read, the last tab is not restored and the sex box stays
    // empty. options() then gets 0 from the box, the value that stands for no restriction.
    if (!loaded) return;
    qint32 select = 0;
    funINIRead(QStringLiteral("Print"), QStringLiteral("Select"), select);
    // A stored index that names no tab leaves the first one.
    if (select >= 0 && select < kKyogiTabCount) TabPrint->setCurrentIndex(select);
    // options() reads the number stored with the entry and not its row: 0 for no restriction, 1
    // for men, 2 for women.
    cmbSex->addItem(QStringLiteral("指定しない"), 0);
    cmbSex->addItem(QStringLiteral("男子"), 1);
    cmbSex->addItem(QStringLiteral("女子"), 2);
    cmbSex->setCurrentIndex(0);
}

void frmPrintKyogi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is placed at its first show only, so one that the operator has moved stays there
    // when it is shown again.
    if (m_placed) return;
    m_placed = true;
    // Directly below the programme list window.
    placeChildWindowBelow(this, dynamic_cast<QWidget*>(programmeList()));
}

void frmPrintKyogi::closeEvent(QCloseEvent* event) {
    // Form_Load reads this value and opens the dialog on the same tab next time.
    funINIWrite(QStringLiteral("Print"), QStringLiteral("Select"), TabPrint->currentIndex());
    event->accept();
}

void frmPrintKyogi::CmdEnd_Click() { closeScreen(this); }

// ---------------------------------------------------------------- option handlers

void frmPrintKyogi::storeInformationChoices() {
    // All four globals are written whichever control was clicked, so the handler does not need to
    // know its sender. The first of each pair belongs to the results by heat, the second to the
    // results by event.
    giInfoKumi = qint16(checkedIndex(optQ_K));
    giInfoEvent = qint16(checkedIndex(optQ_S));
    giReactKumi = chkReactK->isChecked() ? 1 : 0;
    giReactEvent = chkReactS->isChecked() ? 1 : 0;
}

void frmPrintKyogi::Option1_Click() {
    const bool selected = Option1[0]->isChecked();
    // The relay choice applies to the participants of the selected event, the kind of list to the
    // run over all events, so exactly one of the two frames is open.
    fraRelay->setEnabled(selected);
    fraAllEntry->setEnabled(!selected);
}

void frmPrintKyogi::chkPlurality_Click() {
    const bool on = chkPlurality->isChecked();
    fraPlurality->setVisible(on);
    lstList->setVisible(on);
    // Taking the tick away leaves the list filled but hidden, and options() still collects its
    // ticked classes beside the plurality flag. Setting the tick again reads the classes afresh
    // and drops the earlier ticks.
    if (!on) return;
    lstList->clear();
    runTrapped(QStringLiteral("chkPlurality_Click"), [&] {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号,クラス名称 FROM クラス ORDER BY 番号"),
                                             dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            // The class name is what the operator sees. The class number goes into the user data,
            // from which options() builds deckClasses.
            auto* item = new QListWidgetItem(rs.Fields(1).Value().toString(), lstList);
            item->setData(Qt::UserRole, rs.Fields(0).Value().toInt());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A list item shows a check box only once it has a check state, so unticked items need
            // one too.
            item->setCheckState(Qt::Unchecked);
        }
    });
}

// ---------------------------------------------------------------- the options

KyogiPrintOptions frmPrintKyogi::options() const {
    // Reads the controls of every tab, whichever is in front, and changes nothing. Heat numbers
    // are taken over as typed text; whether they are usable is decided by the checks that run on
    // the result.
    KyogiPrintOptions o;
    o.tab = TabPrint->currentIndex();
    auto form = [](const auto& kumi, const auto& syumoku, const auto& sensyu, int namePrint, const auto& print,
                   QCheckBox* kaishi, QLineEdit* start, QCheckBox* outer) {
        ProgrammeFormOptions f;
        // The slot gives the number of heats: the third button, slot 2, makes 8 + 2 * 2 = 12.
        f.heatsPerPage = 8 + 2 * checkedIndex(kumi);
        // Fonts are counted from 1, so gothic in slot 0 becomes 1 and Mincho in slot 1 becomes 2.
        f.eventFont = checkedIndex(syumoku) + 1;
        f.nameFont = checkedIndex(sensyu) + 1;
        f.namePrint = namePrint;
        f.printMethod = checkedIndex(print);
        f.startHeatGiven = kaishi->isChecked();
        f.startHeat = start->text();
        f.outerFrame = outer->isChecked();
        return f;
    };
    // The fallback of 1 for the name choice matches its first button, since slot 0 of that array
    // has none.
    o.programmeStart = form(OptKumi, optSyumoku, optSensyu, checkedIndex(OptName, 1), optPrint, ChkKaishi1,
                            txtKaishi1, chkOuter);
    o.programmeResults = form(OptKumi2, optSyumoku2, optSensyu2, checkedIndex(OptName2, 1), optPrint2, ChkKaishi2,
                              txtKaishi2, ChkOuter2);
    o.allHeatsStart = chkAll->isChecked();
    o.firstHeat = txtStartClass->text();
    o.lastHeat = txtEndClass->text();
    o.allHeatsResult = ChkKumi->isChecked();
    o.heat = txtKumi->text();
    o.laps = ChkLank->isChecked();
    // "全クラス対象", the first entry, is never taken.
    for (int i = 1; i < lstClass->count(); ++i)
        if (lstClass->item(i)->isSelected()) o.classes << ListControl(lstClass).itemData(i);
    o.birthPrint = checkedIndex(optYear, 1);
    o.sexFilter = cmbSex->currentData().toInt();
    o.participants = checkedIndex(Option1);
    o.relayTarget = checkedIndex(optRelay);
    o.allEventsList = checkedIndex(optAllEntry);
    o.plurality = chkPlurality->isChecked();
    o.pluralityOrder = checkedIndex(optPlurality);
    for (int i = 0; i < lstList->count(); ++i)
        if (lstList->item(i)->checkState() == Qt::Checked) o.deckClasses << lstList->item(i)->data(Qt::UserRole).toInt();
    o.sexOrder = checkedIndex(optSex);
    return o;
}

void frmPrintKyogi::setBoxTexts(const KyogiPrintOptions& o) {
    // Puts the heat texts of the options back into the five boxes, so that a text altered by a
    // check is also the one on the screen. Boxes whose text was not altered get the same text
    // again.
    txtKaishi1->setText(o.programmeStart.startHeat);
    txtKaishi2->setText(o.programmeResults.startHeat);
    txtStartClass->setText(o.firstHeat);
    txtEndClass->setText(o.lastHeat);
    txtKumi->setText(o.heat);
}

// A list set in m_list takes precedence over the programme list that is open now.
IProgrammeList* frmPrintKyogi::programmeList() const { return m_list ? m_list : openProgrammeList(); }

std::optional<PrintParameters> frmPrintKyogi::choose() {
    KyogiPrintOptions o = options();
    KyogiCheck check;
    // The current global parameters are only the starting point. The result is handed back without
    // being stored, so the caller decides whether it replaces them.
    std::optional<PrintParameters> params = funSetPrintPara(o, gPrintParameters, programmeList(), &check);
    // Done for a refused choice as well, so the operator sees the texts as the check left them.
    setBoxTexts(o);
    if (check.focusFirstHeat) txtStartClass->setFocus();
    return params;
}

// ---------------------------------------------------------------- preview and print

bool frmPrintKyogi::refuseMissingStartHeat() {
    const int tab = TabPrint->currentIndex();
    // Only the two programme tabs have a start heat; on the others false lets the run go on to
    // choose().
    if (tab != kTabProgrammeStart && tab != kTabProgrammeResults) return false;
    const KyogiPrintOptions o = options();
    // The tick stays set when the box is hidden by a change of method, so it counts only together
    // with a continuous sheet. With method 0, a tick and an empty box, the run is not refused.
    const ProgrammeFormOptions& form = tab == kTabProgrammeStart ? o.programmeStart : o.programmeResults;
    // An empty box, or one that holds no heat number, never stands for the first heat.
    if (!form.continuous() || !form.startHeatGiven || parseHeat(form.startHeat)) return false;
    MsgBox(QStringLiteral("組を指定してください"), vbInformation);
    return true;
}

void frmPrintKyogi::cmdPreview_Click() {
    runTrapped(QStringLiteral("cmdPreview_Click"), [&] {
        // This check shows its own message, so it comes first and choose() is not entered after a
        // refusal.
        if (refuseMissingStartHeat()) return;
        const std::optional<PrintParameters> params = choose();
        if (!params) return;
        // Reached only when the checks have passed, so a refused choice leaves the earlier
        // parameters in place. It has to come before the next call, which gives these parameters
        // to the preview.
        gPrintParameters = *params;
        SubPreviewShowShared();
    });
}

namespace {

// Disables the dialog's controls while a print runs and gives them back on every path.
class PrintRunGuard {
public:
    // The destructor enables each control of the list without regard to its earlier state, so only
    // controls that are normally enabled should be passed in.
    explicit PrintRunGuard(std::vector<QWidget*> controls) : m_controls(std::move(controls)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (QWidget* w : m_controls) w->setEnabled(false);
    }
    ~PrintRunGuard() {
        for (QWidget* w : m_controls) w->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    PrintRunGuard(const PrintRunGuard&) = delete;
    PrintRunGuard& operator=(const PrintRunGuard&) = delete;

private:
    std::vector<QWidget*> m_controls;
};

// Goes back to the system's default printer when the second-printer print ends.
struct DefaultPrinterAfterwards {
    ~DefaultPrinterAfterwards() { subSelectPrinter(0); }
};

}  // namespace

void frmPrintKyogi::printChosen(bool secondPrinter) {
    runTrapped(secondPrinter ? QStringLiteral("cmd2nd_Click") : QStringLiteral("CmdPrint_Click"), [&] {
        // Print runs the same checks as the preview, before the controls are locked so
        // that a refusal can put the focus into its box; an error stops the run.
        if (refuseMissingStartHeat()) return;
        const std::optional<PrintParameters> params = choose();
        if (!params) return;
        // Disabling the tab widget also disables the options on its pages, since child widgets
        // follow their parent. The guard is made after the checks and lives to the end of the
        // lambda, so the controls come back even when printing throws.
        PrintRunGuard guard({cmdPreview, CmdPrint, CmdEnd, TabPrint});
        gPrintParameters = *params;
        if (secondPrinter) {
            // Made before the printer is changed, so the default printer returns even if the
            // selection or the print run throws. It ends with this block, before the guard gives
            // the controls back.
            DefaultPrinterAfterwards back;
            subSelectPrinter(2);
            SubPrint(this);
        } else {
            SubPrint(this);
        }
        // Ends a with-laps choice, as closing a preview does. An error or a refusal leaves before
        // this line, and the choice then stays.
        giLapPrint = 2;
    });
}

void frmPrintKyogi::CmdPrint_Click() { printChosen(false); }

void frmPrintKyogi::cmd2nd_Click() { printChosen(true); }

// ---------------------------------------------------------------- text files

QLabel* frmPrintKyogi::statusLabel(int index) const {
    // The pairs must agree with the fileFrame calls in buildControls. The default stands for index
    // 4, the participants by event.
    switch (index) {
    case 0: return Label4;
    case 1: return Label2;
    case 2: return Label5;
    case 3: return lblStatus;
    default: return Label13;
    }
}

void frmPrintKyogi::CmdSave_Click(int index) {
    // There are five file frames, and the index is used on their member arrays below, so any other
    // number ends here.
    if (index < 0 || index > 4) return;
    const QString folder = QDir::fromNativeSeparators(Dir1[index]->text());
    // Tested before options are read, so a refused folder leaves the global parameters, the boxes
    // and the status line as they were.
    if (isProgramFolder(folder)) {
        refuseProgramFolder();
        return;
    }
    try {
        KyogiPrintOptions o = options();
        // The checks work on a copy. When one of them refuses, gPrintParameters has not changed.
        PrintParameters params = gPrintParameters;
        bool ok = true;
        // Each frame runs only the check that its own file needs. The new records, index 3, have
        // no options to check and go on with ok still true.
        switch (index) {
        case 0: {
            const KyogiCheck check = funCheckKumiRange(o, params);
            ok = check.ok;
            if (check.focusFirstHeat) txtStartClass->setFocus();
            break;
        }
        case 1: ok = funCheckKumi(o, params, programmeList()).ok; break;
        case 2: ok = funSetSyumokuPara(o, params); break;
        case 4: {
            // Names the tab outright, so the check for this frame does not depend on which tab is
            // in front.
            o.tab = kTabParticipants;
            const std::optional<PrintParameters> chosen = funSetPrintPara(o, params, programmeList());
            ok = chosen.has_value();
            if (chosen) params = *chosen;
            break;
        }
        default: break;
        }
        setBoxTexts(o);
        if (!ok) return;
        // The parameters are made global before a writer is called, since the writers are not
        // given them as an argument.
        gPrintParameters = params;

        QLabel* status = statusLabel(index);
        status->setText(QStringLiteral("ファイル出力中… "));
        // Lets the status text be painted now; the writing below runs in the same thread and would
        // hold the painting back.
        QCoreApplication::processEvents();
        const QString out = writerFolder(folder);
        const CompetitionFileWriters& writers = competitionFileWriters();
        bool written = false;
        // Takes the place of a writer that is not set. It warns and returns false, so the run ends
        // the same way as when a writer reports that nothing was written.
        auto missing = [] {
            MsgBox(QStringLiteral("該当ﾃﾞｰﾀがありません。"), vbOKOnly, QStringLiteral("[Warning]"));
            return false;
        };
        // The lines of all the run's files whose characters CP932 lacks, told once.
        std::optional<UnheldCharacterNotice> notice(std::in_place);
        switch (index) {
        case 0: written = writers.RptCsv01 ? writers.RptCsv01(out) : missing(); break;
        case 1: {
            // Heat 0 is passed when all heats are wanted. Otherwise the number comes from the text
            // in o, which has been through funCheckKumi above.
            const int heat = o.allHeatsResult ? 0 : o.heat.toInt();
            written = writers.RptCsv02 ? writers.RptCsv02(out, heat) : missing();
            break;
        }
        case 2: written = writers.RptCsv03 ? writers.RptCsv03(out, 0, o.laps ? 1 : 0) : missing(); break;
        case 3: written = writers.RptCsvNewRecord ? writers.RptCsvNewRecord(out) : missing(); break;
        default: written = writers.RptCSV07 ? writers.RptCSV07(out) : missing(); break;
        }
        // Ends the notice now, before the outcome is handled, instead of at the end of the block;
        // the optional is there to make that possible. If a writer throws, the notice ends as the
        // block is left.
        notice.reset();
        // Without a file there is no completion message, the folder is not remembered and the
        // with-laps choice stays.
        if (!written) {
            status->clear();
            return;
        }
        rememberOutputFolder(folder);
        MsgBox(filesWrittenMessage(QStringLiteral("ファイル出力が完了しました"), folder), vbInformation);
        // Comes after the message, so the progress text stays on the tab until the operator has
        // confirmed. All five labels are cleared, whichever frame started the run.
        for (QLabel* label : {Label2, Label4, Label5, Label13, lblStatus}) label->clear();
        giLapPrint = 2;
    } catch (const DbError& e) {
        // Only database errors are handled here, under this handler's name. The label is cleared
        // first, so that no progress text stands behind the error message.
        statusLabel(index)->clear();
        showTrappedError(QStringLiteral("CmdSave_Click"), e.number(), e.description());
    }
}
