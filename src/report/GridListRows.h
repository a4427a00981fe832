#pragma once
// The rows of a list printed from a grid of a screen: the rows holding data (1 to the
// grid's last data row); when at least one of them is selected as a whole row, only
// the selected ones. The rows come in grid order; every grid-list report counts its
// pages from them and walks them.
#include <functional>
#include <vector>

class SpreadGrid;

std::vector<int> gridListRows(const SpreadGrid& grid);

// The same rule over rows 1..dataRows and a test of whether a row is selected.
std::vector<int> gridListRows(int dataRows, const std::function<bool(int row)>& isSelected);
