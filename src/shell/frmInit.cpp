#include "shell/frmInit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/FolderBrowse.h"
#include "common/FontSubstitution.h"
#include "common/IniFile.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "maintenance/MeetUpgrade.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/MeetDatabase.h"
#include "shell/MeetFiles.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmMain.h"

namespace {

constexpr int px(int twips) { return twips / 15; }

const QString kWarning = QStringLiteral("[Warning]");
const QString kNoFolder = QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽの場所が不明です。ﾊﾟｽ設定を行ってください。");
// Item data of a list line: the meet file and whether it can be opened.
constexpr int kPathRole = Qt::UserRole;
constexpr int kDamageRole = Qt::UserRole + 1;
constexpr int kInUseRole = Qt::UserRole + 2;

// The fixed-pitch gothic of the window. Its lines (numbers, kana, kanji and blanks) need no
// shaping: each character is its glyph, as wide as the font says.
QFont gothic(double points) {
    QFont f(substituteFontFamily(QStringLiteral("ＭＳ ゴシック")));
    f.setPointSizeF(points);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QString databaseSetting() {
    QString folder;
    funINIRead(QStringLiteral("Path"), QStringLiteral("Database"), folder);
    return folder;
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

QString meetListFolder() {
    const QString folder = databaseSetting();
    return folder.trimmed().isEmpty() ? gsAppPath : folder;
}

frmInit::frmInit(QWidget* parent, MeetListReading* readAhead) : QWidget(parent) {
    setObjectName(QStringLiteral("frmInit"));
    setWindowTitle(QStringLiteral("初期ﾒﾆｭｰ"));
    setFixedSize(px(9540) - 8, px(6780) - 30);
    setFont(gothic(9));

    Label1 = new QLabel(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽﾊﾟｽ"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(px(240), px(90));
    Label1->adjustSize();

    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtPath->setGeometry(px(1680), px(45), px(7590), px(345));
    txtPath->setFont(gothic(11.25));
    txtPath->setReadOnly(true);
    txtPath->setFocusPolicy(Qt::NoFocus);
    QPalette grey = txtPath->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtPath->setPalette(grey);

    struct ButtonDef {
        QPushButton** button;
        const char16_t* name;
        const char16_t* caption;
        int x;
    };
    const ButtonDef buttons[] = {
        {&cmdSel, u"cmdSel", u"大会選択 (F1)", 135},   {&cmdNew, u"cmdNew", u"新規大会 (F3)", 2032},
        {&cmdDel, u"cmdDel", u"大会削除 (F5)", 3929},  {&cmdPath, u"cmdPath", u"ﾊﾟｽ設定 (F9)", 5826},
        {&cmdClose, u"cmdClose", u"閉じる (F10)", 7725}};
    for (const ButtonDef& b : buttons) {
        *b.button = new QPushButton(QString::fromUtf16(b.caption), this);
        (*b.button)->setObjectName(QString::fromUtf16(b.name));
        (*b.button)->setGeometry(px(b.x), px(540), px(1455), px(510));
    }
    connect(cmdSel, &QPushButton::clicked, this, &frmInit::cmdSel_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmInit::cmdNew_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmInit::cmdDel_Click);
    connect(cmdPath, &QPushButton::clicked, this, &frmInit::cmdPath_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmInit::cmdClose_Click);

    lstList = new QListWidget(this);
    lstList->setObjectName(QStringLiteral("lstList"));
    lstList->setGeometry(px(90), px(1170), px(9150), px(5460) - 40);
    lstList->setFont(gothic(9));
    lstList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstList->setUniformItemSizes(true);  // one line each: laying the list out measures one line
    connect(lstList, &QListWidget::itemDoubleClicked, this, [this] { cmdSel_Click(); });

    // The function keys act on the window whatever control has the focus, and only
    // while their button is enabled. The folder button answers F7, though its caption
    // names F9: F9 stops at the window and does nothing.
    const QList<std::pair<int, QPushButton*>> keys = {{Qt::Key_F1, cmdSel}, {Qt::Key_F3, cmdNew},
                                                      {Qt::Key_F5, cmdDel}, {Qt::Key_F7, cmdPath},
                                                      {Qt::Key_F10, cmdClose}};
    QList<int> keyNames{Qt::Key_F9};
    for (const auto& [key, button] : keys) keyNames << key;
    new FormKeys(this, [keys](int key) {
        for (const auto& [k, button] : keys)
            if (k == key && button->isEnabled()) button->click();
        return true;
    }, keyNames);

    txtPath->clear();
    setButtonsAfterListing(funListUp(readAhead));
    if (glMainForm) glMainForm->setWindowTitle(gsWinTitle);
}

void frmInit::placeTopLeft() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint);
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
        sub->move(0, 0);
        sub->show();
    }
    lstList->setFocus();
}

void frmInit::setButtonsAfterListing(bool complete) {
    cmdSel->setEnabled(complete);
    cmdNew->setEnabled(complete);
    cmdDel->setEnabled(complete);
    if (lstList->count() == 0) {
        cmdSel->setEnabled(false);
        cmdDel->setEnabled(false);
    }
}

bool frmInit::funListUp(MeetListReading* readAhead) {
    lstList->clear();
    const QString folder = meetListFolder();
    txtPath->setText(folder.trimmed());
    gsDbPath = folder;

    const QMap<int, QString> files = meetFilesIn(folder.trimmed());
    std::optional<QList<MeetSummary>> readBefore;
    if (readAhead) readBefore = readAhead->take(files);
    const QList<MeetSummary> summaries = readBefore ? *readBefore : readMeetSummaries(files.values());
    qsizetype n = 0;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        auto* item = new QListWidgetItem(lstList);
        item->setData(kPathRole, it.value());
        showListLine(item, it.key(), summaries[n++]);
    }
    // The first meet is chosen, so that F1 opens it when it is the only one.
    if (lstList->count() > 0) lstList->setCurrentRow(0);
    return true;
}

void frmInit::showListLine(QListWidgetItem* item, int number, const MeetSummary& meet) {
    item->setData(kDamageRole, QVariant());
    item->setData(kInUseRole, false);
    item->setForeground(QBrush());
    switch (meet.state) {
    case MeetSummary::Ok:
        item->setText(meetListLine(number, meet.name, meet.firstDay, meet.lastDay));
        return;
    case MeetSummary::InUse:
        // Not damaged: another terminal has it for the moment. Chosen later, it is read again.
        item->setText(meetListLine(number, QStringLiteral("＊＊ 他の端末で使用中です ＊＊"), QString(), QString()));
        item->setData(kInUseRole, true);
        return;
    case MeetSummary::NoSettings:
    case MeetSummary::Unreadable:
        break;
    }
    // A damaged file is listed as such, and the listing goes on.
    QString warning;
    if (meet.state == MeetSummary::NoSettings)
        warning = QString::number(number) + QStringLiteral("番目のﾃﾞｰﾀﾍﾞｰｽに大会設定が存在しません。");
    else
        warning = QString::number(number) + QStringLiteral("番目のﾃﾞｰﾀﾍﾞｰｽは開けません。") +
                  (meet.error.isEmpty() ? QString() : QStringLiteral("\r\n") + meet.error);
    item->setText(
        meetListLine(number, QStringLiteral("＊＊ 使用できない大会データです ＊＊"), QString(), QString()));
    item->setData(kDamageRole, warning);
    item->setForeground(Qt::darkRed);
    MsgBox(warning, vbOKOnly, kWarning);
}

QString frmInit::databaseFolderOrWarn() {
    const QString folder = databaseSetting();
    if (folder.trimmed().isEmpty()) {
        MsgBox(kNoFolder, vbOKOnly, kWarning);
        return QString();
    }
    return folder.trimmed();
}

// The structure check of the meet just opened. An older layout is upgraded on request
// when the upgrade screen is part of the program; otherwise, and for a file that
// cannot be checked, the meet is closed with a message.
bool frmInit::meetIsCurrent(const QString& path) {
    const int result = checkMeet();
    if (result == 0) return true;
    closeMeet();
    // Only a readable file of an older layout is offered the upgrade; a busy, damaged or
    // read-only meet, or a broken structure list, is told as what it is.
    const bool outdated = result == 1 || result == 2;
    if (!outdated) {
        MsgBox(checkMeetMessage(result), vbOKOnly + vbExclamation, kWarning);
        return false;
    }
    if (!ScreenCatalog::screen(QStringLiteral("frmDBUpDate"))) {
        MsgBox(QStringLiteral("最新データベースではありません。このDBは使用できません。"), vbOKOnly + vbExclamation,
               kWarning);
        return false;
    }
    if (MsgBox(QStringLiteral("最新データベースではありません。最新データにアップデートしますか？"),
               vbOKCancel + vbInformation) != vbOK)
        return false;
    // The upgrade screen has upgraded the file, or reported its failure, when it is shown.
    gsUpdateNo = gsTaikaiNo;
    if (glMainForm) glMainForm->showForm(QStringLiteral("frmDBUpDate"));
    if (!openMeet(path)) return false;
    if (checkMeet() != 0) {
        closeMeet();
        return false;
    }
    return true;
}

bool frmInit::openAsCurrentMeet(const QString& path, const QString& number, const QString& name) {
    if (!openMeet(path)) return false;
    gsTaikaiNo = number;
    gsMdbPath = path;
    if (!meetIsCurrent(path)) return false;
    if (glMainForm) glMainForm->setWindowTitle(meetWindowTitle(name));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->hide();
    if (!glMainForm || !glMainForm->GetMenuSet(true)) return false;
    // The upgrade window that opened the meet stays in front of its tree, with the keys.
    if (glMainForm->findForm(QStringLiteral("frmDBUpDate"))) glMainForm->showForm(QStringLiteral("frmDBUpDate"));
    unloadForm(this);
    return true;
}

void frmInit::cmdSel_Click() {
    WaitCursor wait;
    QListWidgetItem* item = lstList->currentItem();
    if (!item || !item->isSelected()) {
        MsgBox(QStringLiteral("大会を選択してください。"), vbOKOnly, QStringLiteral("大会選択"));
        return;
    }
    const QString folder = databaseFolderOrWarn();
    if (folder.isEmpty()) return;
    const QString damage = item->data(kDamageRole).toString();
    if (!damage.isEmpty()) {
        MsgBox(damage, vbOKOnly, kWarning);
        return;
    }
    const QString number = item->text().left(2);
    const QString path = meetFilePath(folder, number.toInt());
    if (!QFileInfo(path).isFile()) return;
    if (item->data(kInUseRole).toBool()) {
        // Busy when listed: read it again, and go on only when it is free now.
        showListLine(item, number.toInt(), readMeetSummary(path));
        if (item->data(kInUseRole).toBool()) {
            MsgBox(QString::number(number.toInt()) +
                       QStringLiteral("番目のﾃﾞｰﾀﾍﾞｰｽは他の端末で使用中です。しばらくしてから選択してください。"),
                   vbOKOnly + vbExclamation, kWarning);
            return;
        }
        if (!item->data(kDamageRole).toString().isEmpty()) return;
    }
    openAsCurrentMeet(path, number, meetNameOfLine(item->text()));
}

void frmInit::cmdNew_Click() {
    // The number comes from the folder itself, so an existing file is never taken.
    const QString folder = databaseFolderOrWarn();
    if (folder.isEmpty()) return;
    const int number = firstFreeMeetNumber(folder);
    if (number > kMaxMeets) {
        MsgBox(QStringLiteral("これ以上大会は登録できません。"), vbOKOnly, kWarning);
        return;
    }
    const QString target = QDir(folder).filePath(meetFileName(number));
    const QString templatePath = QDir(gsAppPath).filePath(QStringLiteral("ReviVor5.xxx"));
    if (!QFileInfo(templatePath).isFile()) {
        MsgBox(QStringLiteral("オリジナルのMDBが見つかりません。コピーに失敗しました。"), vbOKOnly, kWarning);
        return;
    }
    QString error;
    if (!copyTemplateTo(templatePath, target, &error)) {
        showTrappedError(QStringLiteral("cmdNew_Click"), 0, error);
        return;
    }
    WaitCursor wait;
    openAsCurrentMeet(target, meetNumberText(number), QString());
}

void frmInit::cmdDel_Click() {
    QListWidgetItem* item = lstList->currentItem();
    if (!item || !item->isSelected()) return;
    const QString line = item->text();
    const QString prompt = QStringLiteral("大会№") + line.left(2) + QStringLiteral("[") + meetOfLine(line) +
                           QStringLiteral("]\r\n\r\n") +
                           QStringLiteral("この大会を削除します。この処理を行うとこの大会データは全てなくなります。\r\n") +
                           QStringLiteral("バックアップを取ってから実行してください。\r\n\r\nよろしいですか？\r\n");
    if (MsgBox(prompt, vbOKCancel + vbDefaultButton2, QStringLiteral("Information")) != vbOK) return;
    const QString folder = databaseFolderOrWarn();
    if (folder.isEmpty()) return;
    const QString path = meetFilePath(folder, line.left(2).toInt());
    QString error;
    switch (deleteMeet(path, &error)) {
    case DeleteOutcome::Deleted: break;
    case DeleteOutcome::InUse:
        MsgBox(QStringLiteral("大会№") + line.left(2) +
                   QStringLiteral("は使用中です。使用している端末で大会を閉じてから削除してください。"),
               vbOKOnly + vbExclamation, kWarning);
        break;
    case DeleteOutcome::Failed:
        showTrappedError(QStringLiteral("cmdDel_Click"), 0, error);
        break;
    }
    setButtonsAfterListing(funListUp());
}

void frmInit::cmdPath_Click() {
    QString chosen;
    // The dialog starts at the folder the list shows.
    if (funBrowseFolder(chosen, std::nullopt, std::nullopt, QStringLiteral("データベースフォルダ選択"), nullptr, this,
                        txtPath->text()) == 0)
        return;
    if (chosen.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("データベースフォルダを選択してください。"), vbOKOnly, kWarning);
        return;
    }
    if (sameFolder(chosen, gsAppPath)) {
        QApplication::beep();
        MsgBox(QStringLiteral("バックアップ先を確認してください。ミオラ内にはバックアップできません。"),
               vbOKOnly + vbCritical);
        return;
    }
    if (!funINIWrite(QStringLiteral("Path"), QStringLiteral("Database"), chosen)) return;
    setButtonsAfterListing(funListUp());
}

void frmInit::cmdClose_Click() { unloadForm(this); }
