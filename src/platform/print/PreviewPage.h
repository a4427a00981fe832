#pragma once
// The preview's page picture: one A4 page of recorded pages, in the orientation they
// were drawn in, painted into an image at a resolution (the screen's, so that the
// page shows at its printed size).
#include <QImage>

class RecordedPages;

// Page number (from 1) of the pages on a white A4 image; a page that was not drawn
// gives the white page.
QImage paintPreviewPage(const RecordedPages& pages, int number, double dpi);
