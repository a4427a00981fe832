#pragma once
// The relay-team list "Rpt020800", printed from the grid of the relay-team screen:
// one line per team with its number, name, reading, body, school, class, stroke,
// distance, sex, entry time and the marks for open entry, non-participation and
// exclusion from points; 50 teams a page under a header that also draws the footer.
// Besides the grid it reads 大会設定 (classes in use, which body the teams show).
#include <QString>

class ReportTarget;

inline const QString kRelayTeamListId = QStringLiteral("Rpt020800");

// The report procedure: the page count; 0 after the no-data warning or the message of
// a meet without its settings row; -1 after an error box.
qint32 funRpt020800(ReportTarget& target, qint32& firstPage, qint32& lastPage);

// The page header: rules, page number, title, captions (the body caption by
// `bodyKind` 1 "加盟", 2 "団体", else none; "クラス" only with classes) and the
// footer. Returns 61, the y of the first row.
qint32 funRpt020800HDR(ReportTarget& target, const QString& fontName, qint32 page, bool classes, qint16 bodyKind);
