#pragma once
// The report choice of the competition print dialog (frmPrintKyogi): its options as
// plain values, the checks of the heat boxes and the class lists, and the print
// parameters the chosen document is drawn with. The dialog copies its controls into
// KyogiPrintOptions, runs funSetPrintPara and copies the box texts back; nothing here
// needs a window. The events themselves are read from the programme list when the
// report or writer runs; only the heat test reads them here.
#include <QList>
#include <QString>
#include <optional>

#include "report/PrintParameters.h"

class IProgrammeList;

// The tabs of the dialog, in index order.
enum KyogiTab : int {
    kTabProgrammeStart = 0,
    kTabStartList = 1,
    kTabHeatResults = 2,
    kTabEventResults = 3,
    kTabProgrammeResults = 4,
    kTabNewRecords = 5,
    kTabParticipants = 6,
    kTabDeckSeeding = 7,
};
inline constexpr int kKyogiTabCount = 8;

// The options of the programme-form tabs (0 start lists, 4 results).
struct ProgrammeFormOptions {
    int heatsPerPage = 8;        // 8, 10 or 12
    int eventFont = 1;           // 1 ｺﾞｼｯｸ, 2 明朝
    int nameFont = 1;            // 1 ｺﾞｼｯｸ, 2 明朝
    int namePrint = 1;           // tab 0: 1-4 (OptName); tab 4: 1 漢字, 2 カタカナ
    int printMethod = 0;         // index of optPrint: 0 1競技毎, 3 1競技毎（団体付）, 1 連続, 2 連続(新記録付)
    bool startHeatGiven = false; // 開始組指定
    QString startHeat;           // the start-heat box
    bool outerFrame = false;     // 外枠印刷
    bool continuous() const { return printMethod == 1 || printMethod == 2; }
};

struct KyogiPrintOptions {
    int tab = kTabProgrammeStart;
    ProgrammeFormOptions programmeStart;
    ProgrammeFormOptions programmeResults;
    // Tab 1, start list.
    bool allHeatsStart = false;  // chkAll
    QString firstHeat;           // txtStartClass
    QString lastHeat;            // txtEndClass
    // Tab 2, results by heat.
    bool allHeatsResult = false;  // ChkKumi
    QString heat = QStringLiteral("1");  // txtKumi
    // Tab 3, results by event.
    bool laps = true;             // ChkLank
    QList<int> classes;           // item data of the selected lstClass entries after "全クラス対象"
    int birthPrint = 1;           // optYear index
    int sexFilter = 0;            // item data of cmbSex
    // Tab 6, participants.
    int participants = 0;         // Option1 index
    int relayTarget = 0;          // optRelay index
    int allEventsList = 0;        // optAllEntry index
    // Tab 7, deck seeding.
    bool plurality = false;       // 複数ｸﾗｽ指定
    int pluralityOrder = 0;       // optPlurality index
    QList<int> deckClasses;       // item data of the ticked lstList entries, in list order
    int sexOrder = 0;             // optSex index
};

// What a check leaves for the dialog besides its message.
struct KyogiCheck {
    bool ok = false;
    bool focusFirstHeat = false;  // the focus goes to txtStartClass
};

// A heat box's text as a heat: one or two digits, ASCII or full-width, with blanks
// around them, 1 to 99; nothing for any other text (signs, exponents, separators ...).
std::optional<int> parseHeat(const QString& text);

// The heat range of tab 1 into slots 1 and 2 of params; empty boxes read as 1 and 999.
// A box that holds no heat number is refused ("正しく組を指定してください。"), never taken
// as all heats.
KyogiCheck funCheckKumiRange(KyogiPrintOptions& options, PrintParameters& params);

// Whether the record master holds rows of the heat for any event selected in list.
bool funKumiExists(int heat, const IProgrammeList* list);

// The heat of tab 2 into gsPrtKumi; the box is written back half-width, without blanks.
KyogiCheck funCheckKumi(KyogiPrintOptions& options, PrintParameters& params, const IProgrammeList* list);

// The settings of tab 3. False, with no message, when the meet has no settings row.
bool funSetSyumokuPara(const KyogiPrintOptions& options, PrintParameters& params);

// The report choice for the shown tab, starting from `base` (the parameters of the
// other tabs as they stand). Nothing when a check refused; the checks have shown their
// messages then.
std::optional<PrintParameters> funSetPrintPara(KyogiPrintOptions& options, const PrintParameters& base,
                                               const IProgrammeList* list, KyogiCheck* check = nullptr);
