// Heat save with its write mark: the heat's mark (記録データ, the event's UID and
// the heat) taken before the save and released after it, each in a transaction of
// its own as the program takes marks, against the same through the raw SQLite C API
// (which, as the program must, reads the mark's row to see who holds it before it
// writes it).
// ACCESS_TABLE holds a meet day's marks (about 2,000 rows: every heat marked once,
// and the marks of the other screens), as it does when the staff save late in a meet.
#include <memory>
#include <stdexcept>

#include "HeatRows.h"
#include "Road.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/WriteMarks.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr qint16 kHeatMark = 1016;
constexpr int kDayEvents = 100;
constexpr int kHeatsPerEvent = 20;

// The marks a meet day leaves: every heat of 100 events marked once and free again,
// and the screens' own marks (1001 to 1024, without a heat).
void addDaysMarks() {
    Transaction tx(gwsMain);
    for (int uid = 100; uid < 100 + kDayEvents; ++uid)
        for (int heat = 1; heat <= kHeatsPerEvent; ++heat)
            gdbMain.Execute(QStringLiteral("INSERT INTO ACCESS_TABLE (番号, lUID, 組, フラグ) VALUES (?, ?, ?, 0)"),
                            {kHeatMark, uid, heat});
    for (int mark = 1001; mark <= 1024; ++mark)
        gdbMain.Execute(QStringLiteral("INSERT INTO ACCESS_TABLE (番号, lUID, 組, フラグ) VALUES (?, 0, 0, 0)"), {mark});
    tx.Commit();
}

class HeatSaveWithMark final : public RoadFixture {
public:
    HeatSaveWithMark() {
        addDaysMarks();
        measured();  // the mark's row exists from here on, as after the first save of a meet
        const QByteArray holder = currentWriteMarkHolder().text().toUtf8();
        m_holder.assign(holder.constData(), size_t(holder.size()));
    }

    void measured() override {
        if (!DBWrite_Check(kHeatMark, true, HeatRows::kUid, HeatRows::kHeat))
            throw std::runtime_error("the heat's mark was refused");
        m_heat.saveThroughProgram();
        if (!DBWrite_Check(kHeatMark, false, HeatRows::kUid, HeatRows::kHeat))
            throw std::runtime_error("the heat's mark was not released");
    }

    void baseline() override {
        m_raw.mark(kHeatMark, HeatRows::kUid, HeatRows::kHeat, m_holder);
        m_heat.saveRaw(m_raw);
        m_raw.mark(kHeatMark, HeatRows::kUid, HeatRows::kHeat, std::string());
    }

private:
    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
    HeatRows m_heat;
    RawMeet m_raw{m_meet.path()};
    std::string m_holder;
};

const RoadRegistration heatSaveWithMark({.name = QStringLiteral("heat save with mark"),
                                         .baselineLabel = QStringLiteral("raw"),
                                         .kind = RoadKind::Key,
                                         .make = [](RoadSize) { return std::make_unique<HeatSaveWithMark>(); },
                                         .rounds = 25,
                                         .database = true});

}  // namespace
