#pragma once
// What the programme list reads of the programme screen: the number cells of the rows
// the user selected as whole rows. The screen implements it; the report finds the open
// screen through openProgrammeGrid().
#include <QString>
#include <vector>

class ProgrammeGridSource {
public:
    // The two number cells of a grid row as shown: № (競技番号) and 印刷№ (印刷用番号,
    // blank for a printed number of 0).
    struct Row {
        QString eventNumber;
        QString printNumber;
    };
    virtual ~ProgrammeGridSource() = default;
    // The rows selected as whole rows, in grid order, over every row of the grid (the
    // blank row kept for a new event included); empty when no row is selected.
    virtual std::vector<Row> selectedProgrammeRows() const = 0;
};

// The programme screen open in the main window; nullptr when it is not open.
ProgrammeGridSource* openProgrammeGrid();
