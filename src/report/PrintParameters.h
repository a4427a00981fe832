#pragma once
// The print parameters: how a screen or a print-option dialog tells the report
// procedures which report to draw and how. They are one set for the whole program,
// kept in one structure so that a preview can hold a copy of the set it was opened
// with; the names below are references into the program's set.
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <vector>

struct PrintParameters {
    QString gsRptID;                       // "Rpt" and six digits; "" after a reset
    QString gsFontName1 = QStringLiteral("ＭＳ ゴシック");
    QString gsFontName2 = QStringLiteral("ＭＳ ゴシック");
    std::array<qint32, 5> glPrtPara{};     // option slots, meaning by report
    std::array<QDate, 2> gdtPeriod{};      // first and last day of the day timetables
    qint16 giCountOnly = 0;                // -1: count the pages only
    qint16 giDirectPrint = 0;              // -1: the dialog's OK prints; 0: it previews
    qint16 giLapPrint = 2;                 // 1: results with laps
    qint16 giPrtSwitch = 0;
    qint16 giMultiClassOrder = 0;
    std::vector<qint16> giDeckClass;       // class numbers chosen for the deck sheets
    qint16 giDeckClassCount = 0;
    QString gsClassList;                   // class numbers for results by event, joined by ","
    qint16 giClassListCount = 0;
    QString gsPrtKumi = QStringLiteral("0");  // heat for results by heat, "0" for all
    qint16 giNamePrint = 0;
    qint16 giTeamPrint = 0;
    qint16 giStartKumi = 0;
    QString gsRecName;
    QString gsRecClass;
    qint16 giBirthPrint = 0;
    qint16 giSexFilter = 0;
    qint16 giSexOrder = 0;
    qint16 giInfoKumi = 0;
    qint16 giInfoEvent = 0;
    qint16 giReactKumi = 0;
    qint16 giReactEvent = 0;
    qint16 giHanPrint = 0;
    QString gsHanUID;
    qint16 giQRankGrade = 0;
    qint16 giQRankSort = 0;
    qint16 giStdGroup = 0;
    qint16 giStdLimit = 0;
    QString gsStdName;
    qint16 giStdTop = 0;
    QString gsStdPrecision;
    qint16 giEventSex = 0;                 // sex code of the selected event (subSetSexCode)
    qint16 giFinalSeedPrint = 0;           // -1 while the finals seeding prints its start lists
    QString gsSeedUIDList;                 // UIDs just seeded (","-joined): the start list prints these
    // The screen whose print or preview entry chose the report: the lists printed from
    // a screen's grid read it (ListGridSource). Null when it has closed meanwhile.
    QPointer<QObject> reportSource;
};

// The program's set.
extern PrintParameters gPrintParameters;

inline QString& gsRptID = gPrintParameters.gsRptID;
inline QString& gsFontName1 = gPrintParameters.gsFontName1;
inline QString& gsFontName2 = gPrintParameters.gsFontName2;
inline std::array<qint32, 5>& glPrtPara = gPrintParameters.glPrtPara;
inline std::array<QDate, 2>& gdtPeriod = gPrintParameters.gdtPeriod;
inline qint16& giCountOnly = gPrintParameters.giCountOnly;
inline qint16& giDirectPrint = gPrintParameters.giDirectPrint;
inline qint16& giLapPrint = gPrintParameters.giLapPrint;
inline qint16& giPrtSwitch = gPrintParameters.giPrtSwitch;
inline qint16& giMultiClassOrder = gPrintParameters.giMultiClassOrder;
inline std::vector<qint16>& giDeckClass = gPrintParameters.giDeckClass;
inline qint16& giDeckClassCount = gPrintParameters.giDeckClassCount;
inline QString& gsClassList = gPrintParameters.gsClassList;
inline qint16& giClassListCount = gPrintParameters.giClassListCount;
inline QString& gsPrtKumi = gPrintParameters.gsPrtKumi;
inline qint16& giNamePrint = gPrintParameters.giNamePrint;
inline qint16& giTeamPrint = gPrintParameters.giTeamPrint;
inline qint16& giStartKumi = gPrintParameters.giStartKumi;
inline QString& gsRecName = gPrintParameters.gsRecName;
inline QString& gsRecClass = gPrintParameters.gsRecClass;
inline qint16& giBirthPrint = gPrintParameters.giBirthPrint;
inline qint16& giSexFilter = gPrintParameters.giSexFilter;
inline qint16& giSexOrder = gPrintParameters.giSexOrder;
inline qint16& giInfoKumi = gPrintParameters.giInfoKumi;
inline qint16& giInfoEvent = gPrintParameters.giInfoEvent;
inline qint16& giReactKumi = gPrintParameters.giReactKumi;
inline qint16& giReactEvent = gPrintParameters.giReactEvent;
inline qint16& giHanPrint = gPrintParameters.giHanPrint;
inline QString& gsHanUID = gPrintParameters.gsHanUID;
inline qint16& giQRankGrade = gPrintParameters.giQRankGrade;
inline qint16& giQRankSort = gPrintParameters.giQRankSort;
inline qint16& giStdGroup = gPrintParameters.giStdGroup;
inline qint16& giStdLimit = gPrintParameters.giStdLimit;
inline QString& gsStdName = gPrintParameters.gsStdName;
inline qint16& giStdTop = gPrintParameters.giStdTop;
inline QString& gsStdPrecision = gPrintParameters.gsStdPrecision;
inline qint16& giEventSex = gPrintParameters.giEventSex;
inline qint16& giFinalSeedPrint = gPrintParameters.giFinalSeedPrint;
inline QString& gsSeedUIDList = gPrintParameters.gsSeedUIDList;

// Copies of the [PrintSetting] keys (subReadPrintSetting); settings, not a report's choice.
extern qint16 giIniLap;
extern qint16 giIniBirth;
extern qint16 giIniInfo;
extern qint16 giIniReaction;
extern qint16 giIniReactPrint;

// Puts a saved set in place of the program's for as long as it lives, then puts the
// program's own back: a preview draws with the set it was opened for.
class ScopedPrintParameters {
public:
    explicit ScopedPrintParameters(const PrintParameters& params);
    ~ScopedPrintParameters();
    ScopedPrintParameters(const ScopedPrintParameters&) = delete;
    ScopedPrintParameters& operator=(const ScopedPrintParameters&) = delete;

private:
    PrintParameters m_saved;
};
