/*
 * Lays out a fixed-size window from positions in twips and fills it with the program title, the
 * version and lines from the INI file. The constructor calls loadTexts() last, because that writes
 * into labels which must exist by then. The OK button and the closing keys share one path, the
 * button's click, which calls unloadForm().
 */
#include "shell/frmHelpAbout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "common/FontSubstitution.h"
#include "common/IniFile.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"

namespace {
// At 96 dpi a pixel is 15 twips, so px(5730) is 382; a remainder is dropped.
constexpr int px(int twips) { return twips / 15; }
}  // namespace

frmHelpAbout::frmHelpAbout(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmHelpAbout"));
    QFont f(substituteFontFamily(QStringLiteral("ＭＳ ゴシック")));
    f.setPointSizeF(9);
    setFont(f);
    setFixedSize(px(5730) - 8, px(3555) - 30);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(px(240), px(240), px(540), px(540));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(px(540)));

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setGeometry(px(1050), px(240), px(4425), px(480));

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(px(1050), px(780), px(4425), px(225));

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setGeometry(px(1050), px(1125), px(4425), px(1170));
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setWordWrap(false);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // Uses the width fixed above, 374, so the rule is 362 wide with 6 pixels free on both sides.
    rule->setGeometry(px(90), px(2445), width() - 2 * px(90), 3);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(4200) - 8, px(2625), px(1500), px(360));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { unloadForm(this); });

    loadTexts();
}

void frmHelpAbout::loadTexts() {
    setWindowTitle(gsProgramTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    lblVersion->setText(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + programFileVersion());
    lblTitle->setText(gsProgramTitle);
    QString description = QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの説明\r\n");
    for (const char* key : {"Report1", "Report2", "Report3"}) {
        QString value;
        // A key that cannot be read adds no line, so without Report2 the text of Report3 follows
        // Report1 directly.
        if (funINIRead(QStringLiteral("APP"), QLatin1String(key), value)) description += value + QStringLiteral("\r\n");
    }
    // The label shows the lines; the text keeps its CR LF.
    lblDescription->setText(QString(description).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The replacement above worked on a copy, so description still has its CR LF here.
    lblDescription->setProperty("rawText", description);
}

void frmHelpAbout::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not press its default button on Enter as a QDialog does, so the window
    // handles these keys itself when the focused child leaves them unhandled.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
