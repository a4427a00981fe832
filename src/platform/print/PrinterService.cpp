/*
 * Decides where a report prints and with which settings. The current printer is either the system
 * default, looked up afresh on each call, or one picked by name. createPrintTarget builds a
 * printer target from it, or a PDF target when hasPrinter() is false. The catalog, the setup
 * dialog and the target factory can each be replaced, and subPrinterSet runs the dialog and stores
 * its result in the shared service.
 */
#include "platform/print/PrinterService.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "platform/desktop/FileDialogs.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/ProgramFolder.h"
#include "platform/print/PdfTarget.h"
#include "platform/print/PrinterTarget.h"

namespace {

// Each bit switches a dialog option off: flags of 0xC remove both the selection and the page range
// choice.
constexpr int kNoSelection = 0x4;
constexpr int kNoPageNums = 0x8;
constexpr int kHidePrintToFile = 0x100000;

std::optional<PrinterService::SetupChoice> showPrintDialog(
    const PrinterService::SetupChoice& current, int flags, QWidget* owner) {
    // This printer only carries values: it is loaded with the current choice, the dialog changes
    // it, and the result is read back from it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(current.printerName);
    PrinterService::applySettings(printer, current.settings);
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(flags & kNoSelection));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(flags & kNoPageNums));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, !(flags & kHidePrintToFile));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The dialog has no place for the print quality and the zoom: they stay as they were.
    PrinterService::SetupChoice choice{QString(), current.settings};
    choice.printerName = printer.printerName();
    choice.settings.pageSize = printer.pageLayout().pageSize();
    choice.settings.paperBin = printer.paperSource();
    choice.settings.orientation = printer.pageLayout().orientation();
    choice.settings.copies = printer.copyCount();
    choice.settings.colorMode = printer.colorMode();
    choice.settings.duplex = printer.duplex();
    return choice;
}

// With neither a program folder nor a job name, the suggestion is report.pdf in the home folder.
QString pdfStartPath(const QString& jobName) {
    const QString folder = gsAppPath.isEmpty() ? QDir::homePath() : gsAppPath;
    const QString name = jobName.isEmpty() ? QStringLiteral("report") : jobName;
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

QStringList PrinterCatalog::installedPrinters() const {
    return QPrinterInfo::availablePrinterNames();
}

QString PrinterCatalog::defaultPrinter() const {
    return QPrinterInfo::defaultPrinterName();
}

PrinterService::PrinterService()
    : m_catalog(std::make_unique<PrinterCatalog>()), m_dialog(showPrintDialog) {}

PrinterService::~PrinterService() = default;

QStringList PrinterService::installedPrinters() const { return m_catalog->installedPrinters(); }

QString PrinterService::currentPrinterName() const {
    // A picked printer is returned as stored, without checking that it is still installed. When
    // following the default, the first installed printer stands in for a missing default, and the
    // name is empty if there is none.
    if (!m_followsDefault) return m_current;
    const QString def = m_catalog->defaultPrinter();
    if (!def.isEmpty()) return def;
    const QStringList installed = installedPrinters();
    return installed.isEmpty() ? QString() : installed.first();
}

void PrinterService::followDefaultPrinter() {
    m_followsDefault = true;
    m_current.clear();
}

// Case is ignored in the comparison, but the catalog's own spelling is stored. An unknown name
// returns false and leaves the current choice as it was.
bool PrinterService::selectPrinter(const QString& deviceName) {
    for (const QString& name : installedPrinters()) {
        if (name.compare(deviceName, Qt::CaseInsensitive) == 0) {
            m_current = name;
            m_followsDefault = false;
            return true;
        }
    }
    return false;
}

void PrinterService::configure(QPrinter& printer) const {
    printer.setPrinterName(currentPrinterName());
    applySettings(printer, m_settings);
}

void PrinterService::applySettings(QPrinter& printer, const PrinterSettings& settings) {
    printer.setPageSize(settings.pageSize);
    printer.setPageOrientation(settings.orientation);
    printer.setPaperSource(settings.paperBin);
    printer.setCopyCount(settings.copies);
    printer.setColorMode(settings.colorMode);
    printer.setDuplex(settings.duplex);
    // Zero or a negative quality keeps the resolution the QPrinter already has.
    if (settings.printQuality > 0) printer.setResolution(settings.printQuality);
}

std::unique_ptr<ReportTarget> PrinterService::createPrintTarget(QWidget* parent, const QString& jobName,
                                                                const QString& pdfPath) {
    // A factory overrides both paths below and receives only the parent, not the job name or PDF
    // path.
    if (m_factory) return m_factory(parent);
    if (hasPrinter()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        configure(*printer);
        printer->setDocName(jobName);
        // applySettings does not cover the zoom, so it is handed to the target separately.
        return std::make_unique<PrinterTarget>(std::move(printer), m_settings.zoom);
    }
    // The dialog gives the name with its ".pdf", taken as chosen when the operator confirmed it.
    const std::optional<ChosenFileName> file =
        chooseSaveFile(parent, QStringLiteral("PDFファイルに印刷"), pdfPath.isEmpty() ? pdfStartPath(jobName) : pdfPath,
                       QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    // A null result means that no file was chosen, so callers must check for it before printing.
    if (!file) return nullptr;
    return std::make_unique<PdfTarget>(*file, jobName);
}

PrinterService::SetupDialog PrinterService::setSetupDialog(SetupDialog dialog) {
    SetupDialog previous = std::move(m_dialog);
    // An empty dialog restores the built-in one, so m_dialog can always be called, and the
    // returned previous dialog can be passed back to reinstate it.
    m_dialog = dialog ? std::move(dialog) : SetupDialog(showPrintDialog);
    return previous;
}

std::optional<PrinterService::SetupChoice> PrinterService::runSetupDialog(int flags,
                                                                         QWidget* owner) {
    // The dialog gets the resolved name, so it opens on the actual printer even while the default
    // is being followed.
    return m_dialog(SetupChoice{currentPrinterName(), m_settings}, flags, owner);
}

// Null brings back the system's catalog. A picked name belonged to the old catalog, so the service
// returns to following the default.
void PrinterService::setCatalog(std::unique_ptr<PrinterCatalog> catalog) {
    m_catalog = catalog ? std::move(catalog) : std::make_unique<PrinterCatalog>();
    followDefaultPrinter();
}

// An empty factory returns createPrintTarget to its own choice between printer and PDF.
PrinterService::TargetFactory PrinterService::setTargetFactory(TargetFactory factory) {
    TargetFactory previous = std::move(m_factory);
    m_factory = std::move(factory);
    return previous;
}

PrinterService& printerService() {
    static PrinterService service;
    return service;
}

void warnPrinterNotFound(const QString& deviceName) {
    MsgBox(QStringLiteral("プリンタ「%1」が見つかりません。\n現在のプリンタで印刷します。").arg(deviceName),
           vbExclamation);
}

// False means only that the dialog was cancelled; an unknown printer or a bad page size still
// gives true. Accepting with an installed printer's name picks that printer, so the service stops
// following the default even if the operator left the name unchanged.
bool subPrinterSet(qint32 flags, QWidget* owner) {
    PrinterService& service = printerService();
    const std::optional<PrinterService::SetupChoice> choice = service.runSetupDialog(flags, owner);
    if (!choice) return false;

    // The chosen printer becomes current with the chosen settings. When no installed
    // printer carries its name, the current printer keeps its own settings.
    if (!choice->printerName.isEmpty() && !service.selectPrinter(choice->printerName)) {
        warnPrinterNotFound(choice->printerName);
        return true;
    }

    // An empty printer name also gets here, and the settings then apply to the current printer.
    PrinterSettings settings = choice->settings;
    if (!settings.pageSize.isValid()) {
        MsgBox(QStringLiteral("指定された用紙サイズが不正です"), vbOKOnly, QStringLiteral("プリンタの設定"));
        // Only the page size falls back to the stored one; the other choices from the dialog are
        // kept.
        settings.pageSize = service.settings().pageSize;
    }
    service.setSettings(settings);
    return true;
}
