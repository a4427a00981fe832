#pragma once
// A report target that paints straight onto a paint device (PDF file, page image).
#include "platform/print/ItemPainter.h"
#include "platform/print/ReportTarget.h"

class QPaintDevice;

class PainterTarget : public ReportTarget {
protected:
    PainterTarget() = default;

    // The device to paint on; called when the job starts.
    virtual QPaintDevice* device() = 0;
    // Opens the device for the job (page size, file); false when it cannot be used.
    virtual bool prepareDevice() { return true; }

    bool startJob() override;
    void drawText(const TextItem& item) override { m_painter.drawText(item); }
    void drawLine(const LineItem& item) override { m_painter.drawLine(item); }
    void drawFill(const FillItem& item) override { m_painter.drawFill(item); }
    bool finishJob() override { return m_painter.end(); }
    void cancelJob() override { m_painter.end(); }

    ItemPainter& painter() { return m_painter; }

private:
    ItemPainter m_painter;
};
