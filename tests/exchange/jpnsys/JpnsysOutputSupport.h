#pragma once
// What the tests of the JPNSYS result data output share: a meet whose meet information
// file was saved (01Games.Dat in its database folder), a view that records what the job
// shows, and the golden text of a RESULTS.DAT line.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "exchange/jpnsys/JpnsysView.h"
#include "exchange/jpnsys/MeetInfoFile.h"
#include "shell/AppGlobals.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"

namespace jpnsys_test {

// The view of a job run without its screen.
class RecordingView final : public JpnsysJobView {
public:
    void subStatusPrint1(const QString& text) override { status1 << text; }
    void subStatusPrint2(const QString& text) override { status2 << text; }
    void setProgressMaximum(qint64) override {}
    void setProgress(qint64) override {}
    void refreshFiles() override { ++refreshes; }
    void pump() override {}
    QStringList status1, status2;
    int refreshes = 0;
};

inline MeetInfo savedInfo() {
    MeetInfo info;
    info.meetCode = QStringLiteral("1324701");
    info.course = 1;
    info.name1 = QStringLiteral("第１回　テスト大会");
    info.venue = QStringLiteral("市民プール");
    info.year = QStringLiteral("2024");
    info.firstDay = QStringLiteral("2024/07/20");
    info.days = QStringLiteral("2");
    info.facility = 1;
    info.timingSide = 1;
    info.timingSystem = 1;
    info.pool[0] = {1, QStringLiteral("09:00"), 26.5, 30.0};
    return info;
}

// RESULTS.DAT's line of its fields: fields 1-40 each followed by a comma, then the 60
// laps separated by commas, CR LF.
inline QString resultsLine(const QStringList& first40, const QStringList& laps = {}) {
    QString out;
    for (int i = 0; i < 40; ++i) out += (i < first40.size() ? first40[i] : QString()) + u',';
    for (int i = 0; i < 60; ++i) out += (i > 0 ? QStringLiteral(",") : QString()) + (i < laps.size() ? laps[i] : QString());
    return out + QStringLiteral("\r\n");
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The names in a folder, sorted, hidden files too.
inline QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A meet open as meet 01 whose database folder is its own folder (as [Path] Database
// names it), with its meet information file saved there.
class SavedMeet {
public:
    SavedMeet() {
        gsTaikaiNo = QStringLiteral("01");
        gsDbPath = QFileInfo(meet.path()).absolutePath();
        funINIWrite(QStringLiteral("Path"), QStringLiteral("Database"), gsDbPath);
        infoWritten = !writeMeetInfoFile(meetInfoFilePath(), savedInfo()).has_value();
        meet.setting(QStringLiteral("始期間"), QStringLiteral("2024/07/20"))
            .setting(QStringLiteral("終期間"), QStringLiteral("2024/07/21"));
    }
    QString infoPath() const { return meetInfoFilePath(); }

    ScopedProgramState state;
    MeetFixture meet;
    bool infoWritten = false;
};

}  // namespace jpnsys_test
