#pragma once
// The entry list of one event (ｴﾝﾄﾘｰ一覧): the swimmers or relay teams entered in
// the event selected in the programme list, in entry-time order, with their withdrawn
// and open flags to set. A new window on every opening.
//
// The save writes, under the entry write mark and in one transaction, the flags of
// the rows the operator changed, each found again by its number within the event: a
// row the event no longer holds is refused and named, and a row whose flags another
// writer changed since they were shown is asked about before it is written over.
#include <QWidget>
#include <vector>

#include "meet/BaselineRows.h"

#include "swimmers/EventEntryList.h"

class QLabel;
class QPushButton;
class SpreadGrid;

class frmKSetEntryList : public QWidget {
    Q_OBJECT
public:
    explicit frmKSetEntryList(QWidget* parent = nullptr);

    // Fills the grid with the event's entries; false for a round that lists none.
    bool GetListUp();
    void CmdSave_Click();
    void CmdEnd_Click();

    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    SpreadGrid* vasData = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    // The rows whose flags differ from those shown as stored.
    std::vector<int> changedRows() const;
    EntryFlags shownFlags(int row) const;
    // The stored fields of `row` whose flags the operator changed.
    QStringList changedFields(int row) const;
    // Row `row` as stored with `flags`: shown, and kept as loaded.
    void showStored(int row, EntryFlags flags);
    bool SaveData();
    bool functionKey(int key);

    std::optional<EntryListEvent> m_event;
    std::vector<EntryListRow> m_loaded;  // by grid row - 1: the rows as loaded
    BaselineRows m_baseline;             // by grid row: the flags as loaded or last saved
    bool m_placed = false;
    bool m_activationHooked = false;
};
