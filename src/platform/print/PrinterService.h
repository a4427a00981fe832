#pragma once
// The program's current printer and its settings, shared by the printer set-up
// (subPrinterSet) and the report engine. The printer is chosen by device name,
// compared without regard to letter case. Where no printer is installed, printing
// offers a PDF file instead.
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class ReportTarget;

// Settings the program keeps for its current printer.
struct PrinterSettings {
    QPageSize pageSize{QPageSize::A4};  // a user size is a QPageSize in millimetres
    QPrinter::PaperSource paperBin = QPrinter::Auto;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
    QPrinter::ColorMode colorMode = QPrinter::GrayScale;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    int printQuality = 0;  // dots per inch; 0 or below: the printer's own resolution
    int zoom = 100;        // the printed page scaled by this percentage
};

// The installed printers, as the system lists them.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual QStringList installedPrinters() const;
    virtual QString defaultPrinter() const;
};

class PrinterService {
public:
    PrinterService();
    ~PrinterService();

    QStringList installedPrinters() const;
    bool hasPrinter() const { return !installedPrinters().isEmpty(); }

    // The current printer's device name; empty when no printer is installed.
    QString currentPrinterName() const;
    // Makes the system's default printer current.
    void followDefaultPrinter();
    // Makes the first installed printer whose name equals deviceName (any letter case)
    // current. False, with the current printer unchanged, when none matches.
    bool selectPrinter(const QString& deviceName);

    const PrinterSettings& settings() const { return m_settings; }
    void setSettings(const PrinterSettings& settings) { m_settings = settings; }

    // Puts the current printer and its settings on a printer object (all but the zoom,
    // which the print target applies as it draws).
    void configure(QPrinter& printer) const;
    static void applySettings(QPrinter& printer, const PrinterSettings& settings);

    // A target for one print job: the current printer, or, with no printer installed,
    // a PDF file the user picks, offered as pdfPath (the job's name in the program folder
    // when empty). nullptr when the user cancels the file choice or the printer cannot
    // be used.
    std::unique_ptr<ReportTarget> createPrintTarget(QWidget* parent, const QString& jobName,
                                                    const QString& pdfPath = QString());

    // The printer dialog, seeded with the current printer and settings: the printer
    // and settings chosen, or nothing when the user cancelled.
    struct SetupChoice {
        QString printerName;
        PrinterSettings settings;
    };
    using SetupDialog = std::function<std::optional<SetupChoice>(
        const SetupChoice& current, int flags, QWidget* owner)>;
    SetupDialog setSetupDialog(SetupDialog dialog);  // returns the previous one
    std::optional<SetupChoice> runSetupDialog(int flags, QWidget* owner);

    // Test seams: the installed printers and the target of print jobs.
    void setCatalog(std::unique_ptr<PrinterCatalog> catalog);
    using TargetFactory = std::function<std::unique_ptr<ReportTarget>(QWidget* parent)>;
    TargetFactory setTargetFactory(TargetFactory factory);  // returns the previous one

private:
    std::unique_ptr<PrinterCatalog> m_catalog;
    QString m_current;
    bool m_followsDefault = true;
    PrinterSettings m_settings;
    SetupDialog m_dialog;
    TargetFactory m_factory;
};

// The one printer service of the program.
PrinterService& printerService();

// Tells the user that no installed printer carries the name; the current printer stays.
void warnPrinterNotFound(const QString& deviceName);

// The printer set-up dialog: seeded with the current printer and its settings; when
// confirmed, the printer chosen there becomes current with the chosen settings. A
// chosen printer that is not installed is reported, and the current printer and its
// settings stay as they were: settings meant for one printer are not put on another.
// flags: the old print-dialog flags (4 no selection, 8 no page numbers, 0x100000 no
// print-to-file box). True when the user confirmed.
bool subPrinterSet(qint32 flags, QWidget* owner);
