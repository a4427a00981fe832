#include "support/QtMessageCheck.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;
ExpectedQtWarning* expected = nullptr;

// What the offscreen platform says about the window-system calls it leaves out.
bool isPlatformNotice(const QString& message) {
    return message.startsWith(QStringLiteral("This plugin does not support"));
}

void checkMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool counted = type != QtDebugMsg && type != QtInfoMsg && !isPlatformNotice(message);
    if (counted && takeExpectedQtWarning(message)) return;
    if (previousHandler) previousHandler(type, context, message);
    if (!counted) return;
    // Outside a test (start-up, shut-down) there is nothing to fail; the line stays visible.
    if (!::testing::UnitTest::GetInstance()->current_test_info()) return;
    ADD_FAILURE() << "Qt wrote to standard error: " << message.toStdString();
}

}  // namespace

bool takeExpectedQtWarning(const QString& message) {
    for (ExpectedQtWarning* e = expected; e; e = e->m_outer) {
        if (message.contains(e->m_part)) {
            ++e->m_seen;
            return true;
        }
    }
    return false;
}

void installQtMessageCheck() { previousHandler = qInstallMessageHandler(checkMessage); }

ExpectedQtWarning::ExpectedQtWarning(const QString& part) : m_part(part), m_outer(expected) { expected = this; }

ExpectedQtWarning::~ExpectedQtWarning() { expected = m_outer; }
