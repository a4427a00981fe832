#pragma once
// A small report drawn through the engine as every report is: a header with the
// page number, numbered rows of Japanese text, the common footer. Its rows, a page
// on which it fails and a page on which it throws are set per test.
#include <QString>
#include <functional>
#include <vector>

#include "report/ReportRegistry.h"

inline const QString kTestReportId = QStringLiteral("Rpt999901");
inline const QString kOtherReportId = QStringLiteral("Rpt999902");

struct TestReportSettings {
    int rows = 45;         // 22 rows to a page
    int failOnPage = 0;    // returns -1 while drawing this page
    int throwOnPage = 0;   // throws while drawing this page
    QString title = QStringLiteral("試験帳票");
    bool landscape = false;  // drawn on landscape pages
    // Called as each page starts to be drawn (not while counting): what happens elsewhere
    // while a job draws.
    std::function<void(int page)> whileDrawing;
};

// One call of the report as the engine made it.
struct TestReportCall {
    qint32 first = 0;
    qint32 last = 0;
    qint16 countOnly = 0;
    bool printer = false;
    DispatchView view = DispatchView::Print;
};

// Registers the test report under kTestReportId (and, with another title, under
// kOtherReportId) for as long as it lives.
class RegisteredTestReport {
public:
    RegisteredTestReport();
    ~RegisteredTestReport();
    TestReportSettings settings;
    TestReportSettings other{45, 0, 0, QStringLiteral("別の帳票")};
    std::vector<TestReportCall> calls;
    static constexpr int kRowsPerPage = 22;
    static QString rowText(int row);
};
