#pragma once
// One run of the achievers screen up to its output: the extraction sequence (the
// special-slot swimmers and teams, then for every row of the chosen standard the
// extraction by standard and by rank) and the staged rows written to ＳＣＭＳＹＳ出.
//
// A step that fails stops the run: its error is shown (titled with the screen's
// caption, naming the data it read), then "抽出中にエラーが発生したため、出力を中止しまし
// た。", and nothing is staged or output. What could not be staged is shown once, in one
// box, before the output.
#include <QList>
#include <vector>

#include "exchange/achievers/AchieverExtraction.h"

struct AchieverRequest {
    AchieverOptions options;
    int standard = 1;  // 1 to 5
    QList<qint32> specialSwimmers;
    QList<qint32> specialTeams;
};

enum class AchieverRunStatus { Staged, NothingStaged, Failed };

struct AchieverRunResult {
    AchieverRunStatus status = AchieverRunStatus::Failed;
    std::vector<StagedRow> rows;
    int competitors = 0;
};

AchieverRunResult runAchieverExtraction(const AchieverRequest& request, AchieverProgress& progress);

// Extracts without staging or showing anything (the benchmark and the tests of the
// steps); DbError on failure.
Extraction extractAchievers(const AchieverRequest& request, AchieverProgress& progress);

// Shows what could not be staged or written, under a heading, in one box (the first
// lines of a long list, then how many more).
void showAchieverNotes(const QString& heading, const QStringList& notes);

namespace achievertext {
inline const QString kCaption = QStringLiteral("標準記録突破者出力");
inline const QString kStopped = QStringLiteral("抽出中にエラーが発生したため、出力を中止しました。");
inline const QString kNotStaged = QStringLiteral("次の選手・チームは出力の対象になりません。");
inline const QString kNotWritten = QStringLiteral("次の選手・チームは出力しませんでした。");
}  // namespace achievertext
