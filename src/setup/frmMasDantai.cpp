/*
 * Configures the shared number-and-name screen for table 団体, then names, titles and sizes the
 * window before calling Form_Load.
 */
#include "setup/frmMasDantai.h"

frmMasDantai::frmMasDantai(QWidget* parent)
    : NumberedNameScreen(QStringLiteral("団体"), QStringLiteral("団体番号"), QStringLiteral("団体名"),
                         QStringLiteral("カナ"), 1022, {6, 12, 14, 16}, parent) {
    setObjectName(QStringLiteral("frmMasDantai"));
    setWindowTitle(QStringLiteral("地域団体名登録"));
    resize(367, 500);  // 5500 x 7500 twips
    Form_Load();
}
