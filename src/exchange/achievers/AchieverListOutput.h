#pragma once
// The achiever list ("Rpt040100", printed or previewed) and its text file, both read
// from the staged rows of ＳＣＭＳＹＳ出 with the print parameters of the run. The
// achievers screen reaches them through this service; the program's own draws the list
// through the report engine and writes the file of the record lists.
#include <QString>

class QWidget;

// What the achievers screen leaves for the list and the file.
struct AchieverListParameters {
    int category = 0;     // the standard's record group: 100 × its number
    int judge = 0;        // 0 achievers ("突破者"), 1 non-achievers ("未突破者")
    QString printName;    // the standard's name on the outputs, 10 characters
    QString judgeUnit;    // "判定対象    1/10秒まで" or "判定対象   1/100秒まで"
    int rankLimit = 0;    // the rank limit typed, 0 none
};

class AchieverListOutput {
public:
    virtual ~AchieverListOutput() = default;
    // Prints the list (a preview window instead when `preview`); false when it could not
    // be printed.
    virtual bool print(QWidget* form, bool preview, const AchieverListParameters& parameters) = 0;
    // Writes the text file into the folder; false when it was not written (the output has
    // said why).
    virtual bool writeTextFile(const QString& folder, const AchieverListParameters& parameters) = 0;
};

AchieverListOutput& achieverListOutput();
// Installs another implementation (nullptr puts the program's own back); returns the previous one.
AchieverListOutput* setAchieverListOutput(AchieverListOutput* output);
