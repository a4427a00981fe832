// Heat save: one heat of 10 lane rows × 46 columns of 記録マスター saved in one
// transaction the way the grid screens save, against the same rows written through
// the raw SQLite C API with the same synchronous=FULL.
#include <memory>

#include "HeatRows.h"
#include "Road.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

class HeatSave final : public RoadFixture {
public:
    void measured() override { m_heat.saveThroughProgram(); }
    void baseline() override { m_heat.saveRaw(m_raw); }

private:
    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
    HeatRows m_heat;
    RawMeet m_raw{m_meet.path()};
};

const RoadRegistration heatSave({.name = QStringLiteral("heat save"),
                                 .baselineLabel = QStringLiteral("raw"),
                                 .kind = RoadKind::Key,
                                 .make = [](RoadSize) { return std::make_unique<HeatSave>(); },
                                 .rounds = 25,
                                 .database = true});

}  // namespace
