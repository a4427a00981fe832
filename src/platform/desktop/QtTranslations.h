#pragma once
// Qt's own Japanese texts for its standard dialogs (file and folder dialogs, their
// buttons, the colour and font dialogs), from Debian's qt6-translations-l10n.
#include <QString>

class QTranslator;

// Loads "qtbase_ja" from `folder` (Qt's translations folder when empty) and installs
// it on the application, once; call after the application object exists. The
// installed translator, or nullptr when the file is not there (the dialogs then
// speak English).
QTranslator* installQtTranslations(const QString& folder = QString());
// Takes them off again (the dialogs speak English); nothing when none are installed.
void removeQtTranslations();
