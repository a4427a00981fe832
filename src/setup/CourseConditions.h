#pragma once
// What the course conditions screen holds: the lanes used by each kind of round,
// the pool and its touch pads, and for lanes 1 to 10 the lane box that serves it
// and whether seeding may use it. It behaves as the screen's option buttons do:
// choosing something that is already chosen changes nothing, and every choice,
// by the user or by loading, runs the same rules (touch-pad computation, the
// lane-box swap), so the lane boxes always form a permutation of 0 to 9.
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

struct GameSetting;

class CourseConditions {
public:
    static constexpr int kLanes = 10;
    static constexpr int kRounds = 4;        // 1 予選, 2 準決勝, 3 決勝, 4 ﾀｲﾑ決勝
    static constexpr int kMinLanes = 4;
    static constexpr int kMaxLanes = 10;

    // The screen as designed: lane k box k (lane 10 box 0), every lane used,
    // 屋内・長水路 with 両側, no lane counts.
    CourseConditions();

    // Loading, steps that take the settings record: lane counts, touch pads, pool.
    // False (nothing more done) when the stored pool is not 1 to 4.
    bool loadSettings(const GameSetting& gs);
    // Loading, one row of レーンボックス in 番号 order. False for a lane number
    // outside 1 to 10 or a box outside 0 to 9 (or none).
    bool loadLaneRow(const QVariant& number, const QVariant& box, const QVariant& used);

    // The round code of GameSetting::iLaneCount that round r (1-4) edits.
    static int roundCode(int round);

    // Choices.
    void chooseLaneCount(int round, int count);  // a list item: 4 to 10
    void choosePool(int pool);                   // 1 屋内・長水路 .. 4 屋外・短水路
    void chooseTouch(int option);                // 1 両側, 2 片側
    void chooseBox(int lane, int column);        // column 0-9 (0 is box 10)
    void setLaneUse(int lane, bool used);

    // Held values (what a save writes).
    qint16 laneCount(int round) const { return m_laneCount.at(round); }
    // The list item shown for a round: a count 4-10, or none.
    std::optional<int> shownLaneCount(int round) const { return m_shownCount.at(round); }
    qint16 heldPool() const { return m_heldPool; }
    qint16 heldTouch() const { return m_heldTouch; }
    int shownPool() const { return m_shownPool; }
    int shownTouch() const { return m_shownTouch; }
    int box(int lane) const { return m_box.at(lane); }
    bool laneUse(int lane) const { return m_use.at(lane); }

    // True when lanes 1 to 10 hold each box 0 to 9 exactly once.
    bool boxesArePermutation() const;

    // The matrix rule after lane `lane` moved to `column`: the lane that had that
    // box takes the lane's former one.
    void subOptSet(int column, int lane);

private:
    void touchPadComputation();

    std::array<qint16, kRounds + 1> m_laneCount{};
    std::array<std::optional<int>, kRounds + 1> m_shownCount{};
    qint16 m_heldPool = 0;
    qint16 m_heldTouch = 0;
    int m_shownPool = 1;
    int m_shownTouch = 1;
    std::array<int, kLanes + 1> m_box{};
    std::array<bool, kLanes + 1> m_use{};
};
