// Meet open: the template meet opened as the current meet (funMDBOpen) and checked
// (funDBCheck), against a raw open that reads every table's column names.
#include <memory>

#include "MeetOpen.h"
#include "Road.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

class MeetOpen final : public RoadFixture {
public:
    void measured() override { openMeetThroughProgram(m_meet.path()); }
    void baseline() override { openMeetRaw(m_meet.path()); }

private:
    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
};

const RoadRegistration meetOpen({.name = QStringLiteral("meet open"),
                                 .baselineLabel = QStringLiteral("raw"),
                                 .target = 5.0,
                                 .make = [] { return std::make_unique<MeetOpen>(); },
                                 .rounds = 25,
                                 .database = true});

}  // namespace
