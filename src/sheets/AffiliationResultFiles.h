#pragma once
// The result files of one affiliation (所属) or member body (加盟団体): an individual file
// "TR_<name>_個人_YYMMDD.txt" with one line per result row of its swimmers, and a relay
// file "TR_<name>_チーム_YYMMDD.txt" with one line per result row of its relay teams:
// the event, the place, the final time or the mark of a withdrawal or disqualification,
// the split, the reaction time, for relays the four legs and the take-overs, and the 60
// laps (every 25 m to 1500 m). CP932, CR LF, unquoted: a comma inside a value is written
// "，". Each file is written whole under a temporary name and renamed at the end.
//
// Places: only a normal result (status 0) with a real time takes a place, counted over
// all heats of the event in the lanes of its round; equal times share a place (1, 1, 3),
// as on the printed results.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class ChosenFolder;
class RunFileNames;
struct GameSetting;

// One swimmer or relay team of the lists, as the output window loaded it.
struct AffiliationMember {
    qint32 number = 0;
    QString name;
    QString kana;
    QString school;  // swimmers: school and grade, or age; teams: the team's school
    bool excluded = false;
};

// The file name of an affiliation's files: "/" becomes "／" and any other character a
// file name cannot hold "_". With a number above 0, the number follows the name
// ("TR_<name>_<number>_個人_YYMMDD.txt").
QString affiliationFileName(const QString& name, bool relay, const QDate& today, qint32 number = 0);

// The names of an affiliation's two files in one run.
struct AffiliationFileNames {
    QString individual;
    QString relay;
    bool numbered = false;  // the affiliation's number was added to the names
};

// The names of the affiliation's files in this run: its plain names, or, when an
// affiliation before it in the run had the same names (two affiliations of one name, or
// names that differ only in letter case or in characters a file name cannot hold), its
// names with its number. Nothing when those are taken too.
std::optional<AffiliationFileNames> takeAffiliationFileNames(RunFileNames& run, const QString& name, qint32 number,
                                                             const QDate& today);

// The name as line 3 of the files has it: "/" made "／".
QString affiliationNameText(const QString& name);

// The lines of the individual file (relay false) or the relay file.
QStringList affiliationFileLines(const QString& name, const std::vector<AffiliationMember>& members, bool relay,
                                 const GameSetting& settings);

// Writes the affiliation's files into the folder under their names, as chosen at the
// run's first moment: the individual file when it has swimmers, then the relay file when
// it has teams. The message naming the file that could not be written, or nothing.
// Database errors are reported the same way.
std::optional<QString> subAffiliationWrite(ChosenFolder& folder, const QString& name,
                                           const AffiliationFileNames& files,
                                           const std::vector<AffiliationMember>& swimmers,
                                           const std::vector<AffiliationMember>& teams, const GameSetting& settings);
// The same for a run of one affiliation, its names chosen as the call begins.
std::optional<QString> subAffiliationWrite(const QString& folder, const QString& name,
                                           const AffiliationFileNames& files,
                                           const std::vector<AffiliationMember>& swimmers,
                                           const std::vector<AffiliationMember>& teams, const GameSetting& settings);
