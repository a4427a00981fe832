#pragma once
// The folders an export must never write its files into: the program folder (its
// templates, settings and work files) and the database folder (the meet files), and
// every folder below them. Compared as canonical paths (links and "..", "." resolved;
// letter case ignored, as the original platform did), so that another spelling of the
// same folder does not slip past.
#include <QString>

enum class ProtectedFolder {
    None,
    Program,   // gsAppPath or a folder below it
    Database,  // gsDbPath or a folder below it
};

// Which protected folder `target` is, or lies in; None for any other folder (and for
// an empty path). A folder not made yet is judged by where it would be.
ProtectedFolder protectedFolderOf(const QString& target);

// Whether `target` is the program folder or the database folder, or a folder above
// either (one that holds it somewhere below); false for an empty path.
bool holdsProtectedFolder(const QString& target);
