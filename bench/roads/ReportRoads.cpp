// Roads of the report engine: the meet-settings sheet, the start lists and the results
// by heat printed into a PDF file against a bare QPdfWriter drawing the same texts and
// lines, and a page turn of the preview on page 200 against one on page 2 of the sheet.
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPen>
#include <QPointer>
#include <QTemporaryDir>
#include <stdexcept>

#include "ReportPdfRoad.h"
#include "Road.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "platform/print/PageRecorder.h"
#include "platform/print/PdfTarget.h"
#include "platform/print/PrinterService.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/frmPreview.h"
#include "reports/EventResultPrinting.h"
#include "reports/MeetDocumentReports.h"
#include "reports/Rpt010100.h"
#include "reports/Rpt030200.h"
#include "reports/Rpt030501.h"
#include "reports/Rpt030502.h"
#include "reports/StartListReports.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Turns a wanted page count into a number of classes. It must agree with what the report puts on a
// class page, or the page count checks of the sheet's roads throw.
constexpr int kClassesPerPage = 100;

// The number of events at full size; the meets below pass it through size.of, so a smaller run has
// fewer events of the same make-up.
constexpr int kEvents = 100;

// A meet of 100 seeded events: 80 individual heats events of 3 heats with 8 swimmers a
// heat, and 20 relay finals with 8 teams and two alternates.
class StartListMeet {
public:
    // Fills the meet in one transaction and only then sets the print globals, so the report finds
    // all its rows committed when it is dispatched.
    explicit StartListMeet(RoadSize size) {
        registerStartListReports();
        Transaction tx(gwsMain);
        for (int n = 1; n <= 64; ++n) meet.addSwimmer({.number = n, .name = QStringLiteral("選手%1").arg(n)});
        for (int t = 1; t <= 10; ++t) meet.addTeam({.number = 500 + t, .name = QStringLiteral("チーム%1").arg(t),
                                                    .legs = {1, 2, 3, 4}});
        QStringList uids;
        for (int uid = 1; uid <= size.of(kEvents); ++uid) {
            // Every fifth UID is a relay, so 100 events split into 80 individual ones and 20
            // relays, and a smaller size keeps four to one.
            const bool relay = uid % 5 == 0;
            meet.addEvent({.uid = uid, .eventNumber = uid, .stroke = relay ? QStringLiteral("リレー") : QStringLiteral("自由形"),
                           .round = relay ? QStringLiteral("決勝") : QStringLiteral("予選")});
            // Individual lanes number the swimmers on through the heats: heat 3, lane 8 is swimmer
            // 2 * 8 + 8 = 24, so the same 24 swim in each individual event. A relay lane names a
            // team instead, lane 8 being team 508.
            for (int heat = 1; heat <= (relay ? 1 : 3); ++heat)
                for (int lane = 1; lane <= 8; ++lane)
                    meet.addLane({.uid = uid, .heat = heat, .lane = lane,
                                  .swimmer = relay ? 500 + lane : (heat - 1) * 8 + lane,
                                  .legs = relay ? QList<int>{1, 2, 3, 4} : QList<int>{}});
            // The alternates sit in lanes 50 and 51, which give teams 459 + 50 = 509 and 510, the
            // two of the ten teams that have no lane among the first eight.
            if (relay)
                for (int lane : {50, 51}) meet.addLane({.uid = uid, .lane = lane, .swimmer = 459 + lane, .legs = {5, 6, 7, 8}});
            uids << QString::number(uid);
        }
        tx.Commit();
        // The reset comes before the report's own values are set, so nothing an earlier road left
        // in the parameters reaches this print.
        gPrintParameters = PrintParameters{};
        gsRptID = kStartListId;
        gsSeedUIDList = uids.join(u',');
        glPrtPara[1] = 1;
        glPrtPara[2] = 999;
    }
    // Puts the print parameters back to their defaults, so the next road does not inherit this
    // report's choices.
    ~StartListMeet() { gPrintParameters = PrintParameters{}; }

    ScriptedMsgBox boxes;
    MeetFixture meet;
};

// A meet whose settings sheet has the given number of pages: page 1 and the class pages.
class SheetMeet {
public:
    explicit SheetMeet(int pages) {
        registerMeetDocumentReports();
        meet.setting(QStringLiteral("クラス分け"), true);
        Transaction tx(gwsMain);
        // Page 1 takes no classes, so 101 pages need 100 * 100 = 10000 of them and 200 pages need
        // 19900. For a single page the loop does not run.
        for (int n = 1; n <= (pages - 1) * kClassesPerPage; ++n)
            meet.addClass({n, QStringLiteral("クラス%1").arg(n), {{QStringLiteral("カナ"), QStringLiteral("ｸﾗｽ")}}});
        tx.Commit();
        gPrintParameters = PrintParameters{};
        gsRptID = kMeetSettingsSheetId;
    }
    ~SheetMeet() { gPrintParameters = PrintParameters{}; }

    ScriptedMsgBox boxes;
    MeetFixture meet;
};

// The sheet's pages as the report draws them, for the bare baseline.
RecordedPages recordSheet(qint32 pages) {
    PageRecorder recorder;
    // Asks for exactly the expected pages and throws on any other count, so the baseline cannot
    // draw a shorter or longer document than intended.
    if (dispatchReport(recorder, 1, pages, DispatchView::Print, QStringLiteral("bench")).pages != pages)
        throw std::runtime_error("the meet-settings sheet did not draw its pages");
    recorder.endDoc();
    return recorder.pages();
}

// Page 1 and 100 class pages (50 at half the size).
class SheetToPdf final : public RoadFixture {
public:
    explicit SheetToPdf(RoadSize size) : m_meet(1 + size.of(100)) {
        // Recorded once, outside the timed rounds, so the baseline's time holds only the drawing.
        // The page count has to be the one m_meet was built with, 101 at full size, or recordSheet
        // throws.
        m_pages = recordSheet(1 + size.of(100));
        // From here on a print creates a PdfTarget writing into the temporary directory. The
        // former factory is kept to be put back, and the lambda holds this object's address, so it
        // must not outlive the road.
        m_oldFactory = printerService().setTargetFactory([this](QWidget*) -> std::unique_ptr<ReportTarget> {
            return std::make_unique<PdfTarget>(m_dir.filePath(QStringLiteral("sheet.pdf")), kMeetSettingsSheetId);
        });
    }
    // The destructor's body runs before the members are destroyed, so the factory that uses m_dir
    // is gone before the directory is.
    ~SheetToPdf() override { printerService().setTargetFactory(m_oldFactory); }

    void measured() override {
        if (!SubPrint(nullptr)) throw std::runtime_error("the meet-settings sheet was not printed");
        requireCompletionOnly(m_meet.boxes, "meet-settings sheet to PDF");
    }
    void baseline() override { barePdf(m_dir.filePath(QStringLiteral("bare.pdf")), m_pages); }

private:
    SheetMeet m_meet;
    QTemporaryDir m_dir;
    RecordedPages m_pages;
    PrinterService::TargetFactory m_oldFactory;
};

// The results of a meet of 100 events: 80 individual 200 m events of 3 heats with 8
// swimmers a heat, timed with laps every 50 m, some with record marks; and 20 relay
// finals of 8 teams with their legs' laps. The report runs for every heat of all 100.
class ResultsMeet {
public:
    // An id of its own, registered and unregistered with the meet, because the report function
    // needs this meet's list of UIDs, which the registered lambda passes on.
    static inline const QString kId = QStringLiteral("Rpt030502-bench");

    explicit ResultsMeet(RoadSize size) {
        meet.setting(QStringLiteral("ラップ"), 2).setting(QStringLiteral("タッチ板"), 1);
        Transaction tx(gwsMain);
        for (int n = 1; n <= 64; ++n) meet.addSwimmer({.number = n, .name = QStringLiteral("選手%1").arg(n)});
        for (int t = 1; t <= 8; ++t) meet.addTeam({.number = 500 + t, .name = QStringLiteral("チーム%1").arg(t),
                                                   .legs = {1, 2, 3, 4}});
        for (int uid = 1; uid <= size.of(kEvents); ++uid) {
            const bool relay = uid % 5 == 0;
            meet.addEvent({.uid = uid, .eventNumber = uid, .stroke = relay ? QStringLiteral("リレー") : QStringLiteral("自由形"),
                           .distance = relay ? QStringLiteral(" 400m") : QStringLiteral(" 200m"),
                           .round = relay ? QStringLiteral("決勝") : QStringLiteral("予選")});
            for (int heat = 1; heat <= (relay ? 1 : 3); ++heat)
                for (int lane = 1; lane <= 8; ++lane) {
                    // Spreads the times so that no two lanes of an event tie: a relay starts from
                    // 4:00.00 and an individual event from 2:00.00, each lane adds 0.37 s and each
                    // heat 0.11 s. Heat 1, lane 1 of an individual event gives 12048, which is
                    // 2:00.48.
                    const int hundredths = (relay ? 24000 : 12000) + lane * 37 + heat * 11;
                    // Lane 8 carries status 1 and still has its times and laps. The split is the
                    // time at 100 m: half of an individual 200 m, a quarter of a relay's 400 m, so
                    // 12048 gives 6024, or 1:00.24.
                    QVariantMap extra{{QStringLiteral("事由入力ステータス"), lane == 8 ? 1 : 0},
                                      {QStringLiteral("中間記録"), time(hundredths / (relay ? 4 : 2))}};
                    if (lane == 1) extra.insert(QStringLiteral("新記録印刷マーク"), QStringLiteral("大会新    県新      "));
                    // One slot for each 25 m: 8 slots cover the 200 m and 16 the relay's 400 m.
                    const QString laps = lapText(hundredths, relay ? 16 : 8);
                    // The lap text has 60 slots of 9 characters, 540 in all, cut into three
                    // columns of 20 slots. With at most 16 laps in use, the second and third
                    // columns hold only blanks.
                    extra.insert(QStringLiteral("ラップ１"), laps.mid(0, 180));
                    extra.insert(QStringLiteral("ラップ２"), laps.mid(180, 180));
                    extra.insert(QStringLiteral("ラップ３"), laps.mid(360, 180));
                    meet.addLane({.uid = uid, .heat = heat, .lane = lane,
                                  .swimmer = relay ? 500 + lane : (heat - 1) * 8 + lane,
                                  .legs = relay ? QList<int>{1, 2, 3, 4} : QList<int>{},
                                  .goal = time(hundredths), .extra = extra});
                }
            uids.push_back(uid);
        }
        tx.Commit();
        gPrintParameters = PrintParameters{};
        giReactKumi = 1;
        gsRptID = kId;
        // The lambda reads uids through this object, so the meet must stay where it is for as long
        // as the report is registered.
        registerReport(kId, ReportEntry{[this](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                            return funRpt030502(t, first, last, 0, &uids);
                                        },
                                        nullptr, true});
    }
    // Unregisters first, while uids still exists, since the registered lambda refers to it.
    ~ResultsMeet() {
        unregisterReport(kId);
        gPrintParameters = PrintParameters{};
    }

    ScriptedMsgBox boxes;
    MeetFixture meet;
    std::vector<qint32> uids;

private:
    static QString time(int hundredths) {
        // Splits hundredths into minutes, seconds and the rest: 12048 gives 2, 0 and 48, written "
        // 2:00.48", and 5905 gives "   59.05". Both forms are eight characters wide below 100
        // minutes, which lapText needs for its slots of nine.
        const int m = hundredths / 6000, s = hundredths / 100 % 60, h = hundredths % 100;
        return m == 0 ? QStringLiteral("   %1.%2").arg(s, 2).arg(h, 2, 10, QLatin1Char('0'))
                      : QStringLiteral("%1:%2.%3").arg(m, 2).arg(s, 2, 10, QLatin1Char('0')).arg(h, 2, 10, QLatin1Char('0'));
    }
    // Laps every 25 m up to `slots` slots, evenly spread over the final time.
    static QString lapText(int hundredths, int lapSlots) {
        QString text;
        // Multiplying before dividing keeps the rounding loss under one hundredth and makes the
        // last lap equal the final time: lap 3 of 8 for 12048 is 36144 / 8 = 4518, or 45.18. Slots
        // past the last lap stay as nine blanks, so the text has the same length for every lane.
        for (int m = 1; m <= 60; ++m)
            text += (m <= lapSlots ? time(hundredths * m / lapSlots) : QString()).leftJustified(9, u' ');
        return text;
    }
};

// The results by event of the same meet, every event over all its heats, into a PDF
// file through the print by event UIDs, against a bare QPdfWriter drawing the same items.
class EventResultsToPdf final : public RoadFixture {
public:
    explicit EventResultsToPdf(RoadSize size) : m_meet(size) {
        m_uids = QList<qint32>(m_meet.uids.begin(), m_meet.uids.end());
        PageRecorder recorder;
        qint32 first = 1;
        // Passed by reference and read again below: after the call it has to hold the number of
        // the last page, which the check compares with the pages recorded.
        qint32 last = 0;
        if (funRpt030501(recorder, first, last, m_meet.uids) <= 0)
            throw std::runtime_error("the results by event did not draw");
        recorder.endDoc();
        m_pages = recorder.pages();
        if (m_pages.pageCount() != last) throw std::runtime_error("the results by event drew other pages than counted");
        m_oldFactory = printerService().setTargetFactory([this](QWidget*) -> std::unique_ptr<ReportTarget> {
            return std::make_unique<PdfTarget>(m_dir.filePath(QStringLiteral("events.pdf")), kEventResultsId);
        });
    }
    ~EventResultsToPdf() override { printerService().setTargetFactory(m_oldFactory); }

    void measured() override {
        // Goes through the print by event UIDs instead of SubPrint, so the time includes whatever
        // that call does before it draws. The factory set in the constructor still decides where
        // the pages go.
        if (!printEventResults(nullptr, m_uids, false)) throw std::runtime_error("the results by event were not printed");
        requireCompletionOnly(m_meet.boxes, "results by event to PDF");
    }
    void baseline() override { barePdf(m_dir.filePath(QStringLiteral("bare.pdf")), m_pages); }

private:
    ResultsMeet m_meet;
    QList<qint32> m_uids;
    QTemporaryDir m_dir;
    RecordedPages m_pages;
    PrinterService::TargetFactory m_oldFactory;
};

// The preview of a 200-page sheet: the next-page button from page 199 against the
// same button from page 1.
class PreviewPageTurn final : public RoadFixture {
public:
    // Always 200 pages, whatever the road's size, since both turns need fixed pages to start from.
    PreviewPageTurn() : m_meet(200) {
        m_preview = SubPreviewShow();
        // The null test comes first, as the page count is asked of the preview itself.
        if (!m_preview || m_preview->mlMaxPage() != 200)
            throw std::runtime_error("the preview of the meet-settings sheet did not open on 200 pages");
        m_page = m_preview->findChild<QLineEdit*>(QStringLiteral("txtPage"));
        // Opening the preview must leave no unexpected message, and the list is emptied before the
        // first turn.
        requireCompletionOnly(m_meet.boxes, "preview page turn");
    }
    // Runs while m_meet is still alive, so the preview goes before the meet it shows. If the
    // window has already been destroyed the QPointer is null, and deleting null does nothing.
    ~PreviewPageTurn() override { delete m_preview.data(); }

    void measured() override { turnFrom(199); }
    void baseline() override { turnFrom(1); }

private:
    // Puts the start page into the page box before the button's handler runs, so a round does not
    // depend on where the round before it ended. From 199 the turn must end on page 200 and from 1
    // on page 2; any other page throws, so a turn that did nothing cannot pass as a fast one.
    void turnFrom(int page) {
        m_page->setText(QString::number(page));
        m_preview->CmdUp();
        if (m_preview->mlCurPage() != page + 1) throw std::runtime_error("the page did not turn");
    }

    SheetMeet m_meet;
    QPointer<frmPreview> m_preview;
    // A child of the preview, found by its object name and owned by it: never deleted here, and
    // not valid once the preview is gone.
    QLineEdit* m_page = nullptr;
};

// A report reads its rows once and then draws: its time is the drawing's, whatever
// holds the meet, so the report roads run once.
const RoadRegistration sheetToPdf({.name = QStringLiteral("meet-settings sheet to PDF, 101 pages"),
                                   .baselineLabel = QStringLiteral("bare QPdfWriter"),
                                   .kind = RoadKind::WholeMeet,
                                   .make = [](RoadSize size) { return std::make_unique<SheetToPdf>(size); },
                                   .rounds = 9,
                                   .database = false});
// Only the function that builds the road is handed over here; the meet is filled when make is
// called, not when this object is initialized at program start.
const RoadRegistration startListsToPdf({.name = QStringLiteral("start lists of 100 events to PDF"),
                                        .baselineLabel = QStringLiteral("bare QPdfWriter"),
                                        .kind = RoadKind::WholeMeet,
                                        .make = [](RoadSize size) {
                                            return std::make_unique<ReportToPdf<StartListMeet>>("the start lists", size);
                                        },
                                        .rounds = 9,
                                        .database = false});
const RoadRegistration resultsToPdf({.name = QStringLiteral("results by heat of 100 events to PDF"),
                                     .baselineLabel = QStringLiteral("bare QPdfWriter"),
                                     .kind = RoadKind::WholeMeet,
                                     .make = [](RoadSize size) {
                                         // ResultsMeet registers its report and sets gsRptID in
                                         // its constructor, which runs before ReportToPdf
                                         // dispatches the report to record the pages.
                                         return std::make_unique<ReportToPdf<ResultsMeet>>("the results by heat", size);
                                     },
                                     .rounds = 9,
                                     .database = false});
const RoadRegistration eventResultsToPdf({.name = QStringLiteral("results by event of 100 events to PDF"),
                                          .baselineLabel = QStringLiteral("bare QPdfWriter"),
                                          .kind = RoadKind::WholeMeet,
                                          .make = [](RoadSize size) { return std::make_unique<EventResultsToPdf>(size); },
                                          .rounds = 9,
                                          .database = false});
// The name and the label give the pages the turns end on, 200 and 2. The lambda ignores the size,
// so a smaller run still opens the full 200 pages.
const RoadRegistration previewPageTurn({.name = QStringLiteral("preview page turn, page 200"),
                                        .baselineLabel = QStringLiteral("on page 2"),
                                        .kind = RoadKind::Key,
                                        .make = [](RoadSize) { return std::make_unique<PreviewPageTurn>(); },
                                        .rounds = 101,
                                        .database = false});

}  // namespace
