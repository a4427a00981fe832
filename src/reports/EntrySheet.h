#pragma once
// The individual-entry sheet that the entry list per swimmer "Rpt020500" and the entry
// list per affiliation "Rpt030500" share: the page header with the five stroke
// columns and the ruled block of one swimmer (identity on two lines, one line per
// individual entry), and how the blocks fill pages: 39 lines a page, a swimmer of k
// printed entries taking max(2, k) lines and max(3, k + 1) x 4 mm.
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

class ReportTarget;

struct SheetEntry {
    QString stroke;    // 種目, trimmed: one of the five individual strokes
    QVariant distance; // 距離 as stored
    QVariant classNo;  // クラス番号
    QVariant time;     // エントリータイム
};

struct SwimmerSheet {
    qint32 number = 0;
    QString fedCode;     // 日水連コード
    QString name;
    QString affName;     // the affiliation of the meet's affiliation slot
    QString school;      // short school form and grade ("中2"), or ""
    QString newFedCode;  // 新日水連コード
    QString kana;
    QString affKana;
    QString age;         // as printed, "" when unknown
    std::vector<SheetEntry> entries;  // the entries printed: individual strokes only
};

// The lines a swimmer takes of a page's 39: max(2, printed entries).
int sheetLines(const SwimmerSheet& sheet);
// The swimmers of each page, as indices in order: a swimmer goes onto the next page
// when its lines do not fit the page's 39.
std::vector<std::vector<size_t>> sheetPages(const std::vector<SwimmerSheet>& sheets);

// The individual entries of every swimmer by swimmer number, in the order stored;
// entries of other strokes are left out. Reads the whole entry table once.
QHash<qint32, std::vector<SheetEntry>> individualEntries();
// The short forms (mt1300.sGakuR) of the school types by their name, both right-trimmed.
QHash<QString, QString> schoolShortForms();
// What the school column prints: the short form of the school type followed by the
// grade when that is a number other than 0 ("中2"); "" for a school without a short form.
QString sheetSchoolText(const QHash<QString, QString>& shortForms, const QString& school, const QString& grade);
// An entry time as the lists print it: "" for Null or "99:99.99", else every "#" as "0".
QString printedEntryTime(const QVariant& time);

// The individual-entry page header: title ("エントリー一覧 " with "(男子)", "(女子)" or
// "(混合)" for sexFilter 1, 2, 3), the stroke captions, the ruled frame and the
// footer. Returns 57, the top of the first block.
qint32 funRpt020500HDR(ReportTarget& target, const QString& fontName, qint32 page, int sexFilter);
// Draws a swimmer's block with its top at `top` and returns its height.
double drawSwimmerSheet(ReportTarget& target, double top, const SwimmerSheet& sheet, bool classes);
