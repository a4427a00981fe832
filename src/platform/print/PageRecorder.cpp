/*
 * Each job drops the previous job's pages and opens its first page.
 */
#include "platform/print/PageRecorder.h"

bool PageRecorder::startJob() {
    m_pages.clear();
    m_pages.setLandscape(landscape());
    m_pages.startPage();
    return true;
}

bool PageRecorder::startPage() {
    m_pages.startPage();
    return true;
}
