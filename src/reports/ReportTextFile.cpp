/*
 * Composes the six header lines of a report text file and brings such a file onto the disk. The
 * header follows the event row, the meet settings and the print choices, and its caption line must
 * name the columns in the order in which the row writers append their fields. For the output, a
 * free name is taken from the folder first; writeReportLines then opens a ReportTextFile under it,
 * writes line by line and commits, and only the commit puts the file in place.
 */
#include "reports/ReportTextFile.h"

#include <QFileInfo>

#include "common/BodyNames.h"
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/VbText.h"
#include "report/ReportLookups.h"
#include "report/ReportOutput.h"
#include "reports/StartListLayout.h"

namespace {

// A null sex counts as 0 and falls to the default. The comma is written even then, so that stroke
// and distance keep their positions in the event line.
QString sexField(const QVariant& sex) {
    switch (sex.isNull() ? 0 : sex.toInt()) {
    case 1: return QStringLiteral("男子,");
    case 2: return QStringLiteral("女子,");
    case 3: return QStringLiteral("混合,");
    default: return QStringLiteral(",");
    }
}

// One header line for one record: its label, its time and then a field for each detail. The call
// fills all three strings through its reference and pointer arguments.
QString recordLine(qint16 setting, qint16 classNo, const CsvEventRow& e) {
    QString label;
    QString time;
    QString details;
    subGetNewRecordInfo(setting, classNo, static_cast<qint16>(e.sex.toInt()), e.stroke.toString(),
                        e.distance.toString(), label, time, &details);
    QString line = textfield::safeField(label.trimmed()) + textfield::safeField(time);
    // The details come as fields each followed by a tab.
    QStringList parts = details.split(QLatin1Char('\t'));
    // Because a tab ends each field, split leaves an empty piece behind the last one: "a\tb\t"
    // gives a, b and an empty string. Empty details still give one empty piece, so there is
    // something to remove and no detail field is written.
    parts.removeLast();
    for (const QString& part : parts) line += textfield::safeField(part);
    return line;
}

// One caption every 25 m, the limit included: 1500 gives 60 captions, 800 gives 32.
QString lapCaptions(int upToMetres) {
    QString s;
    for (int m = 25; m <= upToMetres; m += 25) s += QString::number(m) + QStringLiteral("m,");
    return s;
}

// Table 1 takes the swimmer's columns; a null or any other value takes the team's. Settings
// without a caption of their own still leave a comma, so the later columns don't move.
QString captionLine(const CsvEventRow& e, const GameSetting& gs, const CsvHeaderChoices& c) {
    const bool individual = !e.table.isNull() && e.table.toInt() == 1;
    const QString body = gs.団体名 == 1 ? QStringLiteral("加盟団体名,")
                       : gs.団体名 == 2 ? QStringLiteral("地域団体名,")
                                        : QStringLiteral(",");
    const QString school = gs.学校 == 1 ? QStringLiteral("学校,")
                         : gs.学校 == 2 ? QStringLiteral("学年,")
                         : gs.学校 == 3 ? QStringLiteral("年齢,")
                                        : QStringLiteral(",");
    // Differs from the swimmer's caption for setting 2 only: the team column says 学校 where a
    // swimmer's or a leg's column says 学年.
    const QString teamSchool = gs.学校 == 1 || gs.学校 == 2 ? QStringLiteral("学校,")
                             : gs.学校 == 3               ? QStringLiteral("年齢,")
                                                          : QStringLiteral(",");
    // Options other than 1 and 2 give no caption and no comma either, because the row writers then
    // append no field. A comma here would shift the captions behind it by one.
    const qint16 infoOption = c.kind == 2 ? c.infoByHeat : c.infoByEvent;
    const QString info = infoOption == 1 ? QStringLiteral("資格級,")
                       : infoOption == 2 ? QStringLiteral("標準記録,")
                                         : QString();
    const QString entry = startlist::usesEntryTime(startlist::roundOf(e.round.toString()))
                              ? QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ,")
                              : QStringLiteral("予選ﾀｲﾑ,");
    // Three captions for each of the four legs, matching the three fields that legFields writes
    // per leg.
    QString legs;
    for (int n = 1; n <= 4; ++n)
        legs += QString::number(n) + QStringLiteral("泳,") + QString::number(n) + QStringLiteral("泳カナ,") + school;
    const QString swimmer = QStringLiteral("組,水路,") + body + QStringLiteral("氏名,氏名カナ,所属名,所属名カナ,") + school;
    const QString team = QStringLiteral("組,水路,") + body + QStringLiteral("チーム名,チーム名カナ,") + teamSchool + legs;
    // The place stands behind the swimmer or team in the results by heat, but in front of
    // everything in the results by event. Lap captions are fixed for kind 2 and depend on the lap
    // choice for kind 3. Changing an order here means changing heatLine or eventLine too.
    switch (c.kind) {
    case 1:
        return (individual ? swimmer : team) + QStringLiteral("予備,") + entry;
    case 2:
        if (individual)
            return swimmer + QStringLiteral("順位,ゴールタイム,事由,") + info + QStringLiteral("800m,中間事由,予備,") +
                   lapCaptions(1500);
        return team + QStringLiteral("順位,ゴールタイム,事由,第１泳者タイム,第１泳者事由,予備,") + lapCaptions(800);
    case 3:
        if (individual)
            return QStringLiteral("順位,") + swimmer + QStringLiteral("ゴールタイム,事由,") + info +
                   QStringLiteral("800m,中間事由,リアクションタイム,予備,") + (c.lap == 1 ? lapCaptions(1500) : QString());
        return QStringLiteral("順位,") + team +
               QStringLiteral("ゴールタイム,事由,第１泳者タイム,第１泳者事由,リアクションタイム,"
                              "引き継ぎタイム１,引き継ぎタイム２,引き継ぎタイム３,予備,") +
               (c.lap == 1 ? lapCaptions(800) : QString());
    default:
        return {};
    }
}

}  // namespace

QStringList subCsvHeader(const CsvEventRow& e, const GameSetting& gs, const CsvHeaderChoices& c) {
    QStringList lines;
    lines << textfield::safeField(gs.大会名1) + textfield::safeField(gs.大会名2) + textfield::safeField(gs.開催地);
    lines << (c.kind == 1   ? QStringLiteral("スタートリスト,")
              : c.kind == 2 ? QStringLiteral("組別結果,")
              : c.kind == 3 ? QStringLiteral("種目別結果,")
                            : QString());

    QString event = QStringLiteral("競技No:") + textfield::safeField(gs.印刷用競技番号 == 1 ? e.printNo : e.eventNo);
    event += sexField(e.sex) + textfield::safeField(e.stroke) + textfield::safeField(e.distance) +
             textfield::safeField(e.round);
    // Only results by event can be listed for several classes. Without a class list the event's
    // own class name is written instead.
    const bool listed = c.kind == 3 && c.classCount != 0;
    if (listed) {
        QStringList names;
        // Each class number becomes a name in a field of its own: "3,5" gives two names with one
        // comma between them and none at the end. Empty parts are skipped, so a stray comma in the
        // list adds no field.
        for (const QString& no : c.classList.split(QLatin1Char(','), Qt::SkipEmptyParts))
            names << textfield::safe(vbTrim(funGetClassName(static_cast<qint16>(no.trimmed().toInt()))));
        event += names.join(QLatin1Char(','));
    } else {
        event += textfield::safeField(e.className);
    }
    lines << event;

    // Both record lines below use one class. With a class list it is the first one, so "3,5" shows
    // the records of class 3.
    const qint16 classNo = listed ? static_cast<qint16>(c.classList.section(QLatin1Char(','), 0, 0).trimmed().toInt())
                                  : funFieldValue(e.classNo, 1, 0).value<qint16>();
    lines << recordLine(gs.新記録上段, classNo, e);
    lines << recordLine(gs.新記録下段, classNo, e);
    lines << captionLine(e, gs, c);
    return lines;
}

// m_file is set before it is opened, so errorString can also explain a failed open. m_name keeps
// the name asked for, which commit compares with the name the file took. The new line writer
// starts without the lines of an earlier file.
bool ReportTextFile::open(const ChosenFileName& name) {
    m_file = std::make_unique<WholeFile>(name);
    m_name = QFileInfo(name.path()).fileName();
    m_lines = TextLineWriter();
    return m_file->open();
}

// Call it only after open, which creates m_file.
void ReportTextFile::writeLine(const QString& line) { m_file->write(m_lines.line(line)); }

// Without an opened file, or when the file can't be put in place, this returns before any message;
// reporting the failure is left to the caller.
bool ReportTextFile::commit() {
    if (!m_file || !m_file->commit()) return false;
    // Read after the commit, since only then is the final path known. Both messages below use it.
    const QString written = QFileInfo(m_file->fileName()).fileName();
    if (written != m_name) MsgBox(fileCreatedText(QStringLiteral("ファイル"), written, m_name), vbInformation);
    UnheldCharacterNotice::note(UnheldCharacterNotice::describe(written, m_lines));
    return true;
}

QString ReportTextFile::errorString() const { return m_file ? m_file->errorString() : QString(); }

QString ReportTextFile::fileName() const { return m_file ? m_file->fileName() : QString(); }

std::optional<ChosenFileName> freeFileName(ChosenFolder& folder, const std::function<QString(int counter)>& names,
                                           int lastCounter) {
    for (int counter = 0; counter <= lastCounter; ++counter) {
        const QString name = names(counter);
        if (folder.holds(name)) continue;
        // The later names are counted on from the one found: with counter 2, n = 1 asks for
        // names(3). Beyond lastCounter the empty string tells that no name is left. The lambda
        // holds copies, so it outlives this call, but whatever names itself refers to must still
        // exist when it is used.
        return folder.take(name, [names, counter, lastCounter](int n) {
            return counter + n <= lastCounter ? names(counter + n) : QString();
        });
    }
    return std::nullopt;
}

// A failed open and a failed commit both end in the error box below; success returns before it.
bool writeReportLines(const ChosenFileName& name, const QStringList& lines, const QString& procedure) {
    ReportTextFile file;
    if (file.open(name)) {
        for (const QString& line : lines) file.writeLine(line);
        if (file.commit()) return true;
    }
    showTrappedError(procedure, 0,
                     QStringLiteral("ファイル「%1」を書き込めませんでした。%2")
                         .arg(QDir::toNativeSeparators(name.path()), file.errorString()));
    return false;
}
