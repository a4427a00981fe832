#pragma once
// The preview's page picture: one A4 portrait page drawn into an image at the
// screen's resolution. A report drawing here draws one page; anything drawn after a
// new page is not kept.
#include <QImage>

#include "platform/print/PainterTarget.h"

class PreviewPageTarget final : public PainterTarget {
public:
    explicit PreviewPageTarget(double dpi = 96.0);

    bool isPrinter() const override { return false; }
    // The page as drawn so far (white when nothing was drawn).
    QImage page() const;
    double dpi() const { return m_dpi; }

protected:
    QPaintDevice* device() override { return &m_image; }
    bool prepareDevice() override;
    bool startPage() override { return false; }
    void clearPage() override;

private:
    double m_dpi;
    QImage m_image;
};
