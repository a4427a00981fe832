/*
 * Builds the start-up window and works out how long it should stay up. The constructor lays
 * everything out, fits the window to its contents and places it on the primary screen. The waiting
 * time is a plain calculation on the clock time passed in, so showing the window, waiting and
 * closing it are left to the caller.
 */
#include "shell/frmSplash.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "common/FontSubstitution.h"
#include "shell/AppGlobals.h"

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(gsAppTitle);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(10);

    const QString gothic = substituteFontFamily(QStringLiteral("ＭＳ Ｐゴシック"));

    auto* logo = new QLabel(QStringLiteral("ミオラ"), frame);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setFont(QFont(gothic, 28, QFont::Bold));
    logo->setStyleSheet(QStringLiteral("color: white; background: #1f5fa8; padding: 10px 24px;"));
    layout->addWidget(logo);

    auto* product = new QLabel(QStringLiteral("水泳ミオラ【zu】"), frame);
    product->setObjectName(QStringLiteral("lblProductName"));
    product->setAlignment(Qt::AlignCenter);
    product->setFont(QFont(gothic, 18, QFont::Bold));
    layout->addWidget(product);

    lblVersion = new QLabel(frame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignRight);
    lblVersion->setFont(QFont(gothic, 10));
    lblVersion->setText(QStringLiteral("Version ") + programFileVersion());
    layout->addWidget(lblVersion);

    auto* notice = new QLabel(QStringLiteral("競泳大会運営システム\n無断で複製・配布することを禁じます。"), frame);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setFont(QFont(gothic, 9));
    layout->addWidget(notice);

    // The size fitted here is then fixed and used for centring, so every label must be in the
    // layout before this point.
    adjustSize();
    setFixedSize(size());
    // Without a primary screen the window is not moved. The available area leaves out the task
    // bar, so the centre can differ from that of the whole screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int splashWaitMs(qint64 msSinceMidnight) {
    const qint64 whole = msSinceMidnight / 1000;
    const qint64 fraction = msSinceMidnight % 1000;
    // A start at 10400 ms rounds to second 10 and waits 11000 - 10400 = 600. Exactly half goes to
    // the even second: 10500 rounds to 10 and waits 500, 11500 rounds to 12 and waits 1500.
    qint64 nearest = whole;
    if (fraction > 500 || (fraction == 500 && whole % 2 != 0)) nearest = whole + 1;
    return static_cast<int>((nearest + 1) * 1000 - msSinceMidnight);
}
