#pragma once
// The user's runtime folder (XDG_RUNTIME_DIR): where the program keeps what lives only
// as long as a session, such as the lock that keeps one copy per desktop.
#include <QString>

// Makes sure XDG_RUNTIME_DIR names a private folder of this user before the application
// object exists: where the session gives none (a root shell, a remote login), a folder
// "runtime-<user>" in the temporary folder, created readable by this user only. Qt then
// finds its runtime folder without a complaint on standard error. A folder already named
// is left as it is.
void prepareRuntimeFolder();

// The runtime folder: XDG_RUNTIME_DIR, or the temporary folder when none is named.
QString runtimeFolder();

// The name of the user the program runs as (its number where the system knows no name).
QString userName();
