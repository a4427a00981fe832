/*
 * Creates the controls of the swimmer list window, fills the drop-down lists of its grid columns
 * from the database and lays the controls out for a given window size. buildWidgets has to run
 * first, since fillCodedLists and placeWidgets use the pointers it sets without testing them. The
 * search bar is laid out once, and its button's lower edge is where placeWidgets starts the grids;
 * placeWidgets can run again at each change of the window's size.
 */
#include "swimmers/SwimmerListWidgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>

#include "common/Messages.h"
#include "platform/db/DbError.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/FormKeys.h"
#include "swimmers/EntryGrid.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerSearch.h"
#include "swimmers/SwimmerStore.h"

// Each widget gets a parent, so Qt deletes it with the form and the pointers kept here own
// nothing.
void SwimmerListWidgets::buildWidgets(QWidget* form) {
    buildSearchBar(form);
    vasData = new SpreadGrid(form);
    vasData->setObjectName(QStringLiteral("vasData"));
    setUpSwimmerGrid(*vasData);
    vasData2 = new SpreadGrid(form);
    vasData2->setObjectName(QStringLiteral("vasData2"));
    setUpEntryGrid(*vasData2);

    Frame1 = new QGroupBox(QStringLiteral("印刷設定"), form);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("印刷"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("プレビュー"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    CmdExit = new QPushButton(QStringLiteral("実行 (F4)"), Frame1);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    Frame1->resize(tw(1545), tw(1815));
    Option1->setGeometry(tw(120), tw(300), tw(1300), tw(300));
    Option2->setGeometry(tw(120), tw(700), tw(1300), tw(300));
    CmdExit->setGeometry(tw(90), tw(1200), tw(1365), tw(510));
    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), form);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->resize(tw(1365), tw(510));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), form);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));
    CmdEnd->resize(tw(1365), tw(510));
    txtWork = new QLineEdit(form);
    txtWork->setObjectName(QStringLiteral("txtWork"));
    txtWork->hide();
}

void SwimmerListWidgets::buildSearchBar(QWidget* form) {
    // The x where the next control goes. Both lambdas read it and then push it right, so the order
    // of the calls below is the order on the screen.
    int left = tw(60);
    auto label = [&](const QString& text, const char* name) {
        auto* l = new QLabel(text, form);
        l->setObjectName(QLatin1String(name));
        l->adjustSize();
        l->move(left, tw(90));
        left += l->width() + tw(60);
    };
    auto combo = [&](const char* name, int widthTwips, bool editable) {
        auto* c = new QComboBox(form);
        c->setObjectName(QLatin1String(name));
        c->setEditable(editable);
        // Without this Qt would add a typed bound to the list when Enter is pressed.
        if (editable) c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(left, tw(60), tw(widthTwips), tw(330));
        left += tw(widthTwips) + tw(90);
        return c;
    };
    label(QStringLiteral("検索対象"), "Label4");
    cmbFind = combo("cmbFind", 1695, false);
    cmbFind->addItems(swimmerSearchTargets());
    label(QStringLiteral("性別"), "Label3");
    cmbSex = combo("cmbSex", 855, false);
    // The index of the chosen item is the sex code of SwimmerSearchInput, so 男子 has to stay at 1
    // and 女子 at 2.
    cmbSex->addItems({QStringLiteral("全て"), QStringLiteral("男子"), QStringLiteral("女子")});
    label(QStringLiteral("From"), "Label2");
    cmbSt = combo("cmbSt", 2055, true);
    cmbSt->addItem(swimmerSearchAll());
    label(QStringLiteral("To"), "Label1");
    cmbEd = combo("cmbEd", 2055, true);
    cmbEd->addItem(swimmerSearchAll());
    // Adding an item to an empty box selects it, so From starts as 全て; To is cleared here to start
    // blank, which beside 全て sets no bound.
    cmbEd->setCurrentIndex(-1);
    cmbEd->setEditText(QString());
    cmdFind = new QPushButton(QStringLiteral("検索 (F2)"), form);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setGeometry(left, tw(60), tw(1365), tw(330));
}

void SwimmerListWidgets::fillCodedLists() {
    using namespace swimmercol;
    auto fill = [](SpreadGrid* grid, std::initializer_list<int> cols, QStringList (*read)(), bool editable) {
        QStringList items;
        try {
            items = read();
        } catch (const DbError& e) {
            showTrappedError(QStringLiteral("subComboSet"), e.number(), e.description());
            return false;
        }
        for (int col : cols)
            grid->setCellType(col, -1, editable ? CellType::comboEdit(items) : CellType::comboBox(items));
        return true;
    };
    // fill returns false after showing its message, so && stops at the first list that fails and a
    // lost connection is reported once, not seven times.
    fill(vasData, {Region}, SwimmerStore::regionItems, false) &&
        fill(vasData, {Member}, SwimmerStore::memberBodyItems, false) &&
        fill(vasData, {Aff1, Aff2, Aff3}, SwimmerStore::affiliationItems, true) &&
        fill(vasData, {School}, SwimmerStore::schoolItems, false) &&
        fill(vasData2, {entrycol::Stroke}, SwimmerStore::strokeItems, false) &&
        fill(vasData2, {entrycol::Distance}, SwimmerStore::distanceItems, false) &&
        fill(vasData2, {entrycol::Class}, SwimmerStore::classItems, false);
}

void SwimmerListWidgets::placeWidgets(int w, int h) {
    const int top = cmdFind->geometry().bottom() + 1;
    if (h - top < 0) return;
    // With top 40 and h 840 the swimmer grid gets 800 * 3 / 4 = 600 and the entry grid the other
    // 200. The second height is found by subtraction, so rounding leaves no gap.
    const int upper = (h - top) * 3 / 4;
    vasData->setGeometry(0, top, w, upper);
    vasData2->setGeometry(0, top + upper, w, h - top - upper);
    // In a window too low for these offsets the controls keep their last y instead of going above
    // the top edge.
    if (h > tw(1900)) {
        CmdSave->move(CmdSave->x(), h - tw(1700));
        CmdEnd->move(CmdEnd->x(), h - tw(900));
        Frame1->move(Frame1->x(), h - tw(1900));
        vasData2->setGeometry(0, top + upper, w, h - top - upper);
    }
    // Ends the entry grid left of the print box. In a narrower window the grid keeps the full
    // width and the controls their last x.
    if (w > tw(4000)) {
        CmdSave->move(w - tw(1905), CmdSave->y());
        CmdEnd->move(w - tw(1905), CmdEnd->y());
        Frame1->move(w - tw(3705), Frame1->y());
        vasData2->setGeometry(0, top + upper, w - tw(4000), h - top - upper);
    }
}
