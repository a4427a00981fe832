/*
 * Installs Qt's own Japanese texts into the running application and checks them through
 * QCoreApplication::translate and through the labels of a real file dialog. The translator serves
 * the whole process, so the fixture takes it off after each test, even one an ASSERT ended early.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QFileDialog>

#include "platform/desktop/QtTranslations.h"

namespace {

// Each test leaves the application without the translator it installed.
struct QtTranslations : ::testing::Test {
    void TearDown() override { removeQtTranslations(); }
};

// Without a translator, translate() hands back the source text itself, so getting this string
// means nothing was translated.
const QString kLookIn = QStringLiteral("Look in:");

TEST_F(QtTranslations, TheStandardDialogsSpeakJapaneseOnceTheTranslatorIsInstalled) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    ASSERT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("qtbase_ja.qm"))))
        << "qt6-translations-l10n is not installed (scripts/install-deps.sh installs it)";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), kLookIn);

    QTranslator* installed = installQtTranslations();
    ASSERT_NE(installed, nullptr);
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), kLookIn);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));

    // A file dialog made now shows its labels in Japanese.
    QFileDialog dialog;
    // Qt's own dialog has its labels as QLabel children; with a native one the list could be empty
    // and the checks below would prove nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_FALSE(labels.contains(kLookIn)) << labels.join(u'|').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("File &name:"))) << labels.join(u'|').toStdString();

    // Asking again keeps the one translator; taken off, the dialogs speak English again.
    EXPECT_EQ(installQtTranslations(), installed);
    removeQtTranslations();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), kLookIn);
}

TEST_F(QtTranslations, WithoutTheFileNothingIsInstalledAndTheDialogsStayUsable) {
    QTemporaryDir empty;
    EXPECT_EQ(installQtTranslations(empty.path()), nullptr);
    // The search goes by object name among the application's children: a failed load must leave no
    // translator behind there.
    EXPECT_EQ(qApp->findChild<QTranslator*>(QStringLiteral("qtbase_ja")), nullptr);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), kLookIn);
}

}  // namespace
