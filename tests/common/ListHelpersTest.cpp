// The item-data families, the list moves and the grid-cell reader.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include "common/CommonListBox.h"
#include "common/FuncOstra.h"
#include "common/SpreadGetText.h"
#include "platform/grid/SpreadGrid.h"

namespace {

QStringList texts(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

TEST(ListItemData, EmptySelectionGivesZeroOrMinusOneByFamily) {
    QListWidget list;
    QComboBox combo;
    // The same calls run against a list widget and a combo box, so both must behave alike behind
    // ListControl.
    for (ListControl c : {ListControl(&list), ListControl(&combo)}) {
        subListAddItem(c, "A", 7);
        // The data 0 and -1 equal the two values returned when nothing is selected. Both families
        // must still hand them back unchanged once their item is selected, so a caller cannot
        // always tell the two situations apart by the result.
        subComboAddItem(c, "B", 0);
        subListAddItem(c, "C", -1);
        // A plain QComboBox selects its first item as soon as one is added, so adding through
        // these helpers must leave the selection empty.
        EXPECT_EQ(c.listIndex(), -1);
        EXPECT_EQ(funListItemData(c), 0);
        EXPECT_EQ(funComboItemData(c), -1);
        for (int index : {0, 1, 2}) {
            c.setListIndex(index);
            EXPECT_EQ(funListItemData(c), c.itemData(index));
            EXPECT_EQ(funComboItemData(c), c.itemData(index));
        }
    }
}

TEST(ListItemData, FindAndSelectTakeTheFirstCarrierOrClear) {
    QComboBox combo;
    // Two items carry 9, and the search must stop at the first, index 1. No item carries 4, so
    // finding it gives -1 and selecting it clears the selection.
    for (auto [text, data] : {std::pair{"x", 5}, {"y", 9}, {"z", 9}}) subComboAddItem(&combo, text, data);
    EXPECT_EQ(funComboFindData(&combo, 9), 1);
    EXPECT_EQ(funListFindData(&combo, 4), -1);
    subComboSelectData(&combo, 9);
    EXPECT_EQ(combo.currentIndex(), 1);
    subListSelectData(&combo, 4);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(ListItemData, SortedListGivesTheDataToTheInsertedItem) {
    QListWidget list;
    list.setSortingEnabled(true);
    subListAddItem(&list, "m", 1);
    // Sorting puts this item at row 0 although it was added second. Data stored at the last row
    // would end up on m.
    subListAddItem(&list, "c", 2);
    subListAddItem(&list, "x", 3);
    EXPECT_EQ(texts(list), (QStringList{"c", "m", "x"}));
    EXPECT_EQ(funListFindData(&list, 2), 0);
    EXPECT_EQ(funListFindData(&list, 1), 1);
}

// The moves receive only the form and reach both lists through it, which is why the lists are its
// children and carry the object names List1 and List2.
class ListMove : public ::testing::Test {
protected:
    void SetUp() override {
        form.setObjectName("picker");
        auto* layout = new QVBoxLayout(&form);
        for (QListWidget** l : {&list1, &list2}) {
            *l = new QListWidget(&form);
            (*l)->setSelectionMode(QAbstractItemView::MultiSelection);
            layout->addWidget(*l);
        }
        list1->setObjectName("List1");
        list2->setObjectName("List2");
        form.resize(200, 300);
        form.show();
        // Waits until the window is on screen, because the scrolling test needs lists with a real
        // height.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void addRows(QListWidget* list, int n) {
        // Row i carries the data 1000 + i, so a moved item can be traced to its old row.
        for (int i = 0; i < n; ++i) subListAddItem(list, QString("item%1").arg(i), 1000 + i);
    }
    void select(QListWidget* list, std::initializer_list<int> rows) {
        for (int r : rows) list->item(r)->setSelected(true);
    }
    QWidget form;
    QListWidget* list1 = nullptr;
    QListWidget* list2 = nullptr;
};

TEST_F(ListMove, SelectedItemsGoToTheEndInOrderWithTheirItemData) {
    addRows(list1, 5);
    subListAddItem(list2, "old", 1);
    // Selected as 3 then 1, yet the items must arrive in list order, item1 before item3.
    select(list1, {3, 1});
    subListMoveRight(&form);
    EXPECT_EQ(texts(*list1), (QStringList{"item0", "item2", "item4"}));
    EXPECT_EQ(texts(*list2), (QStringList{"old", "item1", "item3"}));
    EXPECT_EQ(ListControl(list2).itemData(1), 1001);
    EXPECT_EQ(ListControl(list2).itemData(2), 1003);

    // Selects old and item3. That item1 stays behind also shows that items do not arrive selected
    // from the first move.
    select(list2, {0, 2});
    subListMoveLeft(&form);
    EXPECT_EQ(texts(*list1), (QStringList{"item0", "item2", "item4", "old", "item3"}));
    EXPECT_EQ(ListControl(list1).itemData(4), 1003);
}

TEST_F(ListMove, AllOrNothingSelectedAndAnEmptySource) {
    subListMoveRight(&form);  // empty List1
    EXPECT_EQ(list2->count(), 0);
    addRows(list1, 3);
    // Rows exist but none is selected, so nothing may move.
    subListMoveRight(&form);
    EXPECT_EQ(list1->count(), 3);
    select(list1, {0, 1, 2});
    subListMoveRight(&form);
    EXPECT_EQ(list1->count(), 0);
    EXPECT_EQ(texts(*list2), (QStringList{"item0", "item1", "item2"}));
}

TEST_F(ListMove, SourceScrollsBackToTheNearestUnselectedRowAbove) {
    addRows(list1, 60);
    ListControl source(list1);
    source.setTopIndex(20);
    ASSERT_EQ(source.topIndex(), 20);
    // The top row and its neighbours leave the list, and row 18 is the nearest one above that
    // stays. The check uses the text, since row numbers shift with the removal.
    select(list1, {19, 20, 21});
    subListMoveRight(&form);
    EXPECT_EQ(source.list(source.topIndex()), "item18");

    // Every row from row 1 up to the top row selected: back to the first row.
    source.setTopIndex(3);
    // The row actually reached is read back, and the selection below is built from it. Row 0 stays
    // unselected and is the one to return to.
    const int top = source.topIndex();
    ASSERT_GT(top, 0);
    for (int r = 1; r <= top; ++r) list1->item(r)->setSelected(true);
    subListMoveRight(&form);
    EXPECT_EQ(source.topIndex(), 0);
}

TEST(SpreadGetText, CellTextOrOneBlankWhenTheGridHasNoSuchCell) {
    SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(2);
    grid.setText(1, 1, "abc");
    grid.setText(0, 2, "*");
    EXPECT_EQ(funSpreadGetText(grid, 1, 1), "abc");
    // An existing cell without text gives an empty string, while a cell outside the 2 by 2 grid
    // gives one blank, so the two can be told apart. Index 0 still counts as inside.
    EXPECT_EQ(funSpreadGetText(grid, 2, 2), "");
    EXPECT_EQ(funSpreadGetText(grid, 0, 2), "*");
    EXPECT_EQ(funSpreadGetText(grid, 3, 1), " ");
    EXPECT_EQ(funSpreadGetText(grid, 1, 3), " ");
}

}  // namespace
