#pragma once
// Every row of each query in turn, read through the program's connection: what the two
// sides of a road wrote, for the check that they wrote the same.
#include <QStringList>
#include <QVariantList>
#include <vector>

std::vector<QVariantList> rowsOf(const QStringList& queries);
