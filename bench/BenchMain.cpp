// The benchmark program: runs every registered road, or those whose names contain one
// of the words given, and prints one line per road. Exits 1 when a road misses its
// target. Options: --rounds N (interleaved rounds per road), --list; --child NAME runs
// one of the child programs that roads start.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "Road.h"
#include "RoadRunner.h"
#include "common/FontSubstitution.h"

namespace {

bool chosen(const Road& road, const QStringList& words) {
    if (words.isEmpty()) return true;
    for (const QString& w : words)
        if (road.name.contains(w, Qt::CaseInsensitive)) return true;
    return false;
}

void out(const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && QByteArray(argv[1]) == "--child") return runChildProgram(QString::fromLocal8Bit(argv[2]), argc, argv);
    QApplication app(argc, argv);
    registerFontSubstitutions();

    QStringList words;
    int rounds = 0;
    bool listOnly = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--rounds") && i + 1 < args.size())
            rounds = args[++i].toInt();
        else if (args[i] == QStringLiteral("--list"))
            listOnly = true;
        else
            words << args[i];
    }

    int missed = 0;
    int run = 0;
    for (const Road& road : RoadRegistry::roads()) {
        if (!chosen(road, words)) continue;
        if (listOnly) {
            out(road.name);
            continue;
        }
        ++run;
        try {
            const RoadResult result = runRoad(road, rounds > 0 ? rounds : road.rounds);
            out(roadLine(road, result));
            if (!result.passes(road)) ++missed;
        } catch (const std::exception& e) {
            out(road.name + QStringLiteral(": failed: ") + QString::fromLocal8Bit(e.what()));
            ++missed;
        }
    }
    if (!listOnly && run == 0) {
        out(QStringLiteral("no road matches"));
        return 2;
    }
    return missed ? 1 : 0;
}
