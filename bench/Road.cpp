/*
 * Keeps the registered roads in the order they were added and the child programs by name, and
 * starts this same executable again to run one of those programs in its own process.
 */
#include "Road.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>

namespace {

// Built at the first call, so static registrations in other source files can use it whatever order
// they are initialised in.
QMap<QString, ChildMain>& children() {
    static QMap<QString, ChildMain> programs;
    return programs;
}

std::vector<Road>& registry() {
    static std::vector<Road> roads;
    return roads;
}

}  // namespace

void RoadRegistry::add(Road road) { registry().push_back(std::move(road)); }

const std::vector<Road>& RoadRegistry::roads() { return registry(); }

ChildRegistration::ChildRegistration(const QString& name, ChildMain main) { children().insert(name, std::move(main)); }

int runChildProgram(const QString& name, int argc, char** argv) {
    const auto it = children().constFind(name);
    return it == children().constEnd() ? -1 : (*it)(argc, argv);
}

bool startChildProgram(const QString& name) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), name});
    // Waits at most 60 seconds; a crash, a timeout or a nonzero exit code all give false.
    return child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}
