/*
 * Stores each item with the number of its page instead of drawing it. Starting a job empties the
 * lists and resets both end flags, while the job count runs on; after a job ends or is cancelled
 * its items stay readable.
 */
#include "platform/print/RecordingTarget.h"

bool RecordingTarget::startJob() {
    m_texts.clear();
    m_lines.clear();
    m_fills.clear();
    m_ended = false;
    m_aborted = false;
    ++m_jobs;
    return true;
}

void RecordingTarget::drawText(const TextItem& item) {
    Text t;
    static_cast<TextItem&>(t) = item;
    // The base class has already counted this page, so the first page's texts get 1.
    t.page = pagesDrawn();
    m_texts.push_back(t);
}

void RecordingTarget::drawLine(const LineItem& item) {
    Line l;
    static_cast<LineItem&>(l) = item;
    l.page = pagesDrawn();
    m_lines.push_back(l);
}

void RecordingTarget::drawFill(const FillItem& item) {
    Fill f;
    static_cast<FillItem&>(f) = item;
    f.page = pagesDrawn();
    m_fills.push_back(f);
}

bool RecordingTarget::finishJob() {
    m_ended = true;
    return true;
}

void RecordingTarget::cancelJob() { m_aborted = true; }

void RecordingTarget::clearPage() {
    m_texts.clear();
    m_lines.clear();
    m_fills.clear();
}

QStringList RecordingTarget::textsOfPage(int page) const {
    QStringList out;
    for (const Text& t : m_texts)
        if (t.page == page) out << t.text;
    return out;
}

// The pointer leads into m_texts, so the next recorded text or a clearing can invalidate it.
const RecordingTarget::Text* RecordingTarget::findText(const QString& text) const {
    for (const Text& t : m_texts)
        if (t.text == text) return &t;
    return nullptr;
}
