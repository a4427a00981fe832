#pragma once
// Records every text and line a report draws, with its page, position and font,
// so that tests can check a report without looking at pixels.
#include <QStringList>
#include <vector>

#include "platform/print/ReportTarget.h"

class RecordingTarget : public ReportTarget {
public:
    // printer: whether the target behaves as the printer (pages one after another)
    // or as the preview page.
    explicit RecordingTarget(bool printer = true) : m_printer(printer) {}

    bool isPrinter() const override { return m_printer; }

    struct Text : TextItem {
        int page = 0;
    };
    struct Line : LineItem {
        int page = 0;
    };
    struct Fill : FillItem {
        int page = 0;
    };

    const std::vector<Text>& texts() const { return m_texts; }
    const std::vector<Line>& lines() const { return m_lines; }
    const std::vector<Fill>& fills() const { return m_fills; }
    // Texts of one page, in drawing order.
    QStringList textsOfPage(int page) const;
    // The first recorded text equal to the one given, or nullptr.
    const Text* findText(const QString& text) const;

    bool ended() const { return m_ended; }
    bool aborted() const { return m_aborted; }
    int jobs() const { return m_jobs; }

protected:
    bool startJob() override;
    bool startPage() override { return true; }
    void drawText(const TextItem& item) override;
    void drawLine(const LineItem& item) override;
    void drawFill(const FillItem& item) override;
    bool finishJob() override;
    void cancelJob() override;
    void clearPage() override;

private:
    bool m_printer;
    std::vector<Text> m_texts;
    std::vector<Line> m_lines;
    std::vector<Fill> m_fills;
    bool m_ended = false;
    bool m_aborted = false;
    int m_jobs = 0;
};
