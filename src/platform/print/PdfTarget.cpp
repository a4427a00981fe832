/*
 * Writes a job through three layers: the painter draws on the PDF writer, which writes into the
 * file. prepareDevice builds file and writer before the painter begins, and finishJob and
 * cancelJob take the layers down from the painter, since each one uses the layer beneath it.
 */
#include "platform/print/PdfTarget.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

PdfTarget::PdfTarget(const ChosenFileName& name, const QString& title)
    : m_chosen(name), m_fileName(name.path()), m_title(title) {}

PdfTarget::~PdfTarget() {
    // Ends the painter while the writer still exists: this class's members are destroyed before
    // the base class's painter.
    cancelJob();
}

QPaintDevice* PdfTarget::device() { return m_writer.get(); }

bool PdfTarget::prepareDevice() {
    m_file = std::make_unique<WholeFile>(m_chosen);
    if (!m_file->open()) {
        m_file.reset();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(&m_file->device());
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                        landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    m_writer->setResolution(1200);
    m_writer->setTitle(m_title);
    m_writer->setCreator(QStringLiteral("KAVRO Miora"));
    return true;
}

bool PdfTarget::startPage() { return m_writer && m_writer->newPage(); }

bool PdfTarget::finishJob() {
    const bool painted = PainterTarget::finishJob();
    m_writer.reset();
    // A file not committed is dropped with its object.
    const bool committed = m_file && painted && m_file->commit();
    // The name is read before the reset below destroys the object that knows it.
    if (committed) m_fileName = m_file->fileName();
    m_file.reset();
    return committed;
}

void PdfTarget::cancelJob() {
    PainterTarget::cancelJob();
    m_writer.reset();
    m_file.reset();
}
