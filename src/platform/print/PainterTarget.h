#pragma once
// A report target that paints with QPainter on a paint device (printer, PDF, page image).
#include <QPainter>

#include "platform/print/ReportTarget.h"

class QPaintDevice;

class PainterTarget : public ReportTarget {
protected:
    PainterTarget() = default;
    ~PainterTarget() override;

    // The device to paint on; called when the job starts.
    virtual QPaintDevice* device() = 0;
    // Opens the device for the job (page size, file); false when it cannot be used.
    virtual bool prepareDevice() { return true; }

    bool startJob() override;
    void drawText(const TextItem& item) override;
    void drawLine(const LineItem& item) override;
    bool finishJob() override;
    void cancelJob() override;

    QPainter& painter() { return m_painter; }
    double mmToDevice(double mm) const { return mm * m_dpi / 25.4; }

private:
    QPainter m_painter;
    double m_dpi = 96.0;
};
