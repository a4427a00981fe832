#pragma once
// The text of a PDF file as poppler's pdftotext reads it (-layout), to check that a
// printed report holds its Japanese texts. Fails the test when pdftotext is missing.
#include <QString>

QString pdfText(const QString& pdfPath);
