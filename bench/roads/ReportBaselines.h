#pragma once
// What the report roads share: the bare QPdfWriter that draws a report's recorded items
// (the baseline of a report printed into a PDF file), and the check that a report
// printed into a PDF file showed its completion message and nothing else.
#include <QString>
#include <string>

#include "platform/print/RecordedPages.h"

class ScriptedMsgBox;

// What a program written straight on QPdfWriter does with the same items: the same
// page, resolution and fonts, each font made and measured once.
void barePdf(const QString& fileName, const RecordedPages& pages);

// A report printed to a PDF file ends with its completion message and shows nothing else.
void requireCompletionOnly(ScriptedMsgBox& boxes, const std::string& road);
