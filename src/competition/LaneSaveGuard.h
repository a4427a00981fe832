#pragma once
// A save of lanes of a heat that overwrites no other writer's work unseen. A screen
// keeps the stored rows of the lanes it shows (StoredLanes) from the moment it loads
// them; its save reads the lanes it is about to write again inside its write
// transaction and compares them with what it loaded. When another writer (another
// terminal, or another screen of this program) has changed one of them meanwhile, the
// transaction is rolled back and the operator is asked, the lanes named: Yes writes
// again over what is stored now, No writes nothing. The question is asked with no
// transaction open.
//
//   LaneSaveScope lanes{uid, heat, {3, 5}, &m_stored};
//   switch (saveLanesGuarded({lanes}, [&] { return writeMyLanes(); })) { ... }
//
// After a save, the stored rows of the lanes written replace those the screen loaded;
// the other lanes keep what the screen loaded (it still shows them so).
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <functional>
#include <map>
#include <vector>

// The stored rows (every column) of some lanes of one heat of one event.
class StoredLanes {
public:
    StoredLanes() = default;
    // Lanes firstLane..lastLane of heat `heat` of event `uid` as they are stored now. A
    // database error reaches the caller as DbError.
    static StoredLanes read(qint32 uid, int heat, int firstLane, int lastLane);

    qint32 uid() const { return m_uid; }
    int heat() const { return m_heat; }
    int firstLane() const { return m_first; }
    int lastLane() const { return m_last; }
    bool holds(int lane) const { return m_rows.count(lane) != 0; }
    // Every lane either holds a row of.
    std::vector<int> lanesWithRows(const StoredLanes& other) const;
    // The lanes among `lanes` whose row differs between this and `now` (changed, added
    // or gone).
    std::vector<int> changedIn(const StoredLanes& now, const std::vector<int>& lanes) const;
    // Takes the rows of `lanes` from `now` (a row gone there is gone here too).
    void take(const StoredLanes& now, const std::vector<int>& lanes);

private:
    qint32 m_uid = 0;
    int m_heat = 0;
    int m_first = 0;
    int m_last = 0;
    std::map<int, QVariantList> m_rows;
};

// The lanes a save writes in one heat, and the rows its screen loaded of them. Empty
// `lanes` with `wholeRange` set: every lane of the loaded range that either the
// screen's rows or the stored rows hold (a save that replaces the range, as the
// alternates are replaced).
struct LaneSaveScope {
    std::vector<int> lanes;
    StoredLanes* loaded = nullptr;
    bool wholeRange = false;
};

enum class LaneSaveResult {
    Saved,     // written and committed
    Declined,  // the operator answered No: nothing written
    Failed,    // `write` answered false: rolled back (it has shown why)
};

// Runs `write` in one transaction of gwsMain after comparing the scopes' lanes with
// what is stored. A database error rolls back and reaches the caller as DbError.
LaneSaveResult saveLanesGuarded(const std::vector<LaneSaveScope>& scopes, const std::function<bool()>& write);

// The question naming the changed lanes: "3組 4ｺｰｽ" per lane, "補欠1" for lane 50 ...
QString changedLanesQuestion(const std::vector<std::pair<int, int>>& heatAndLane);
