#pragma once
// The program folder (gsAppPath): the executable's folder, or the folder named by
// the environment variable MIORA_HOME. It holds ReviVor5.ini, the templates,
// DBCheck.ini, the work files and the Log folder.
#include <QString>

extern QString gsAppPath;

// The program folder as the environment gives it now (MIORA_HOME or the executable's folder).
QString programFolder();

// Sets gsAppPath from programFolder() and returns it.
QString initProgramFolder();
