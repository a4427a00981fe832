#pragma once
// Opens a program or a document the way the desktop shell does, optionally
// waiting until the started program ends (the event loop keeps running).
#include <QString>

class clsExecute {
public:
    // strCommandLine: a program or document, possibly followed by parameters; the
    // file part is the first prefix ending before a blank that names an existing
    // file, else the whole text. A program is started with the parameters, a
    // document is opened with its associated program. When that fails, the whole
    // command line is started as a program. True when something was started.
    // WindowStyle and lngOwnerhWnd are wishes the desktop may not grant. Waiting
    // is possible only for a program this call started itself.
    bool ShellX(const QString& strCommandLine, qint32 WindowStyle, qint32 lngOwnerhWnd, bool blnWait);

private:
    // The full path of the file of exactly this name in the program folder, the
    // current folder or the folders of PATH; empty when there is none.
    static QString funSearchFile(const QString& name);
    static bool shellExecute(const QString& file, const QString& parameters, bool wait);
};
