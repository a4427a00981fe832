// The main of every test executable: a QApplication on the offscreen platform,
// the font substitutions, then GoogleTest with the checks that every test leaves the
// global state as it found it and makes Qt write nothing to standard error (or a
// helper process of the tests).
#include <gtest/gtest.h>

#include <QApplication>

#include "common/FontSubstitution.h"
#include "platform/desktop/FileDialogs.h"
#include "platform/desktop/RuntimeFolder.h"
#include "support/ChildProcessMain.h"
#include "support/GlobalStateCheck.h"
#include "support/QtMessageCheck.h"

namespace {

// A file dialog that no test scripted would wait for a user: the test fails instead
// and the dialog counts as cancelled.
class UnscriptedFileDialogs final : public FileDialogService {
public:
    QString choose(QWidget*, const FileDialogRequest& r) override {
        ADD_FAILURE() << "a file dialog no test answers: " << r.caption.toStdString();
        return QString();
    }
    std::optional<ChosenFileName> chooseSaveName(QWidget* parent, const FileDialogRequest& r) override {
        choose(parent, r);
        return std::nullopt;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    prepareRuntimeFolder();
    installQtMessageCheck();
    QApplication app(argc, argv);
    registerFontSubstitutions();
    int exitCode = 0;
    if (runChildProcessMain(exitCode)) return exitCode;
    UnscriptedFileDialogs unscripted;
    setFileDialogService(&unscripted);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateCheck);
    return RUN_ALL_TESTS();
}
