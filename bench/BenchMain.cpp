// The benchmark program: runs every registered road, or those whose names contain one
// of the words given, and prints one line per road. Exits 1 when a road misses (what a
// road must show: RoadVerdict.h). Options: --rounds N (interleaved rounds per road),
// --list; --child NAME runs one of the child programs that roads start.
//
// --profile measured|baseline [--ram-disk] [--half] runs one side of each road named (by
// its whole name), untimed, for profiling under callgrind: everything but that side's
// calls is left out of the collection, so
//   valgrind --tool=callgrind --collect-atstart=no build/bin/miora_bench --profile measured --rounds 10 'heat save'
// counts the instructions of ten saves and nothing else (the fixture and one warming
// call of each side before them are not counted). --half builds a whole-meet job at
// half its size, to see which costs grow faster than the work.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "Road.h"
#include "MeetStorage.h"
#include "RoadRunner.h"
#include "common/FontSubstitution.h"

namespace {

bool chosen(const Road& road, const QStringList& words, bool exactly) {
    if (words.isEmpty()) return true;
    if (exactly) return words.contains(road.name);
    for (const QString& w : words)
        if (road.name.contains(w, Qt::CaseInsensitive)) return true;
    return false;
}

void out(const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The offscreen platform's notes on window calls it does not serve say nothing of the
// program: they are left out of the benchmark's output.
QtMessageHandler standardMessages = nullptr;

void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (standardMessages)
        standardMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Where the database roads keep their meets, and a warning where a storage is not what
// it is called.
void describe(const MeetStorage& storage) {
    out(QStringLiteral("meets on the %1: %2 (%3)").arg(storage.label, storage.base, storage.fileSystem()));
    if (const QString word = storage.mismatch(); !word.isEmpty())
        out(QStringLiteral("warning: the %1 is %2").arg(storage.label, word));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    standardMessages = qInstallMessageHandler(quietMessages);
    if (argc >= 3 && QByteArray(argv[1]) == "--child") return runChildProgram(QString::fromLocal8Bit(argv[2]), argc, argv);
    QApplication app(argc, argv);
    registerFontSubstitutions();

    QStringList words;
    int rounds = 0;
    bool listOnly = false;
    QString profiled;
    bool profileOnRamDisk = false;
    bool profileAtHalf = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--rounds") && i + 1 < args.size())
            rounds = args[++i].toInt();
        else if (args[i] == QStringLiteral("--list"))
            listOnly = true;
        else if (args[i] == QStringLiteral("--profile") && i + 1 < args.size())
            profiled = args[++i];
        else if (args[i] == QStringLiteral("--ram-disk"))
            profileOnRamDisk = true;
        else if (args[i] == QStringLiteral("--half"))
            profileAtHalf = true;
        else
            words << args[i];
    }

    const MeetStorage disk = diskStorage();
    const MeetStorage ramDisk = ramDiskStorage();
    bool described = false;
    int missed = 0;
    int run = 0;
    for (const Road& road : RoadRegistry::roads()) {
        if (!chosen(road, words, !profiled.isEmpty())) continue;
        if (listOnly) {
            const QString kind = road.kind == RoadKind::WholeMeet
                                     ? QStringLiteral("whole-meet job, also at half size")
                                     : QStringLiteral("felt within %1 ms").arg(feltCeilingMs(road.kind));
            const QString where = road.database == true    ? QStringLiteral(", disk and RAM disk")
                                  : road.database == false ? QString()
                                                           : QStringLiteral(", RAM disk too when it opens a meet");
            out(road.name + QStringLiteral(" (") + kind + where + u')');
            continue;
        }
        if (road.database != false && !described) {
            describe(disk);
            describe(ramDisk);
            described = true;
        }
        ++run;
        if (!profiled.isEmpty()) {
            if (profiled != u"measured" && profiled != u"baseline") {
                out(QStringLiteral("--profile takes measured or baseline"));
                return 2;
            }
            try {
                profileRoad(road, profiled == u"measured", rounds > 0 ? rounds : 10, profileOnRamDisk ? ramDisk : disk,
                            {.half = profileAtHalf});
            } catch (const std::exception& e) {
                out(road.name + QStringLiteral(": failed: ") + QString::fromLocal8Bit(e.what()));
                ++missed;
            }
            continue;
        }
        try {
            const RoadOutcome outcome = runRoadEverywhere(road, rounds > 0 ? rounds : road.rounds, disk, ramDisk);
            out(roadLine(road, outcome));
            if (!outcome.verdict.passes()) ++missed;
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
