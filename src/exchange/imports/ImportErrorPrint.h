#pragma once
// ERR_Print: the import error list printed on paper, in pages of 50 lines, each page
// with the import's title and the column heading, laid out in twips as the printer
// object placed it (1 twip = 1/1440 inch), Mincho. A line wider than the paper is
// never cut: it goes on in the lines below, under its content column.
#include <QString>
#include <QStringList>

class ReportTarget;

// The lines of the list printed on the target and the job ended: the number of pages,
// -1 when the job could not be finished.
// importName: "ＳＣＭ選手取り込み", "ＳＣＭチーム取り込み", "ＣＳＶ選手取り込み" or "ＣＳＶチーム取り込み".
int ERR_Print(ReportTarget& target, const QString& importName, const QStringList& lines);

constexpr int kErrorLinesPerPage = 50;
