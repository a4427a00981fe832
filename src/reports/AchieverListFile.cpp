/*
 * Turns the achiever lines into the text of the comma-separated file and writes it.
 * RptCsvStdRecord reads the meet settings, then the staged lines, and stops with a message when
 * there are none; otherwise achieverFileLines builds the whole text in memory before it goes to
 * the writer. The lines must arrive in group order, because a group's heading is written only
 * where a line has opensGroup set. The settings decide which school or age field a line carries.
 */
#include "reports/AchieverListFile.h"

#include "common/AgesAndClasses.h"
#include "common/BodyNames.h"
#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/RecordListText.h"
#include "reports/ReportTextFile.h"
#include "reports/StartListText.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/ReferenceDate.h"

using namespace achieverlist;

namespace {

const QString kCaptions = QStringLiteral("登録No,氏名(チーム名),所属名,学校,記録,対象");

QString groupLine(const Line& line) {
    QString text = funCodeName(3, qint16(funCInt(line.sex))) + u',' + funCodeName(2, qint16(line.strokeCode())) + u',' +
                   funCodeName(4, qint16(funCInt(line.distance))) + u',' +
                   textfield::safeKeepingWidth(funGetClassName(qint16(funCInt(line.klass))));
    // A group without a standard ends after the class, with no trailing comma.
    if (line.standard) text += u',' + textfield::safe(*line.standard);
    return text;
}

// A field that the line has, with its comma in front.
void addField(QString& text, const QString& value) { text += u',' + textfield::safe(value); }

QString swimmerLine(const Line& line, const GameSetting& gs, const QDate& reference) {
    const Swimmer& s = *line.swimmer;
    QString text = funFormatAt(QString::number(line.number), 4);
    addField(text, recordlist::fileCutTrimmed(s.name, 30));
    const int slot = funMainShozokuSlot(s.mainSlot, gs.選手使用所属);
    // The slot counts from 1, so slot 1 reads affiliations[0]. Any other slot drops the field with
    // its comma, and the later fields move one place left.
    if (slot >= 1 && slot <= 3) addField(text, recordlist::fileCutTrimmed(s.affiliations[slot - 1], 14));
    const QString school = startlist::schoolText(gs.学校, s.schoolShort, s.schoolGrade, s.birth, reference);
    // With 学校 set to 1 the field stays even when empty, which holds the later columns in place;
    // with other settings an empty school text is left out.
    if (gs.学校 == 1 || !school.isEmpty()) addField(text, school);
    // The time is written only for stroke codes below 6; teamLine has the opposite test, so a
    // swimmer staged under a relay stroke shows no time.
    if (line.strokeCode() < 6) addField(text, bestTimeText(line.best));
    addField(text, line.special ? QStringLiteral("特") : QString());
    return text;
}

QString teamLine(const Line& line, const GameSetting& gs, const QDate& reference) {
    const Team& team = *line.teamRow;
    QString text = funFormatAt(QString::number(line.number), 4);
    addField(text, recordlist::fileCutTrimmed(team.name, 30));
    if (gs.学校 == 3) {
        // With 学校 set to 3 the sum of the ages stands where the school would be. Without a total
        // the field is dropped, whereas a blank school in the other branch still leaves an empty
        // field.
        if (const std::optional<qint16> total = teamAgeTotal(team, reference)) addField(text, QString::number(*total));
    } else {
        addField(text, isBlankText(vbCStr(team.school)) ? QString() : vbCStr(team.school));
    }
    if (line.strokeCode() >= 6) addField(text, bestTimeText(line.best));
    addField(text, line.special ? QStringLiteral("特") : QString());
    return text;
}

}  // namespace

QStringList achieverFileLines(const std::vector<Line>& lines, const GameSetting& gs, qint16 outKind,
                              const QString& standardName) {
    QStringList out;
    out << textfield::safeField(gs.大会名1) + textfield::safeField(gs.大会名2) + textfield::safeField(gs.開催地);
    out << achieverTitle(outKind);
    out << textfield::safe(standardName);
    const QDate reference = meetReferenceDate(gs);
    for (const Line& line : lines) {
        // An opening line puts three lines before its own: the empty one, the group and the
        // captions. A later line without a time gets one empty line in front instead.
        if (line.opensGroup)
            out << QString() << groupLine(line) << kCaptions;
        else if (line.emptyBest())
            out << QString();
        // A competitor missing from the meet still takes up a line. If it also has no time and
        // opens no group, two empty lines result.
        if (!line.found())
            out << QString();
        else
            out << (line.team ? teamLine(line, gs, reference) : swimmerLine(line, gs, reference));
    }
    return out;
}

bool RptCsvStdRecord(const QString& folder, const QDate& today) {
    const QString procName = QStringLiteral("RptCsvStdRecord");
    // The file's name counts as chosen as the job starts.
    ChosenFolder dir(folder);
    return runTrapped(procName, [&]() -> bool {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        // The settings have to be read first, because クラス分け decides whether the standards are
        // matched by class.
        const std::vector<Line> lines = readAchieverLines(giStdGroup, gs.クラス分け);
        if (lines.empty()) {
            recordlist::showNoFileData();
            return false;
        }
        return writeReportLines(dir.take(recordlist::recordFileName(QStringLiteral("SRB"), today)),
                                achieverFileLines(lines, gs, giStdLimit, gsStdName), procName);
    });
}
