#pragma once
// What both point sheets (ポイント総合印刷, ポイント詳細印刷) share: the unit
// captions by counting code, the unit-name look-up, the tie-aware rank numbering,
// the event column codes with their vertical titles and the class choices.
//
// Units are keyed by their trimmed code text, so that search codes count as well
// as numbers.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The captions of the unit-code and unit-name columns (columns 2 and 3).
struct UnitCaptions {
    QString code = QStringLiteral("対象コード");
    QString name = QStringLiteral("計算対象名");
};
// The captions of a counting code 1-4; other codes keep the design captions.
UnitCaptions subUnitCaptionSet(int countCode, const UnitCaptions& current = UnitCaptions{});

// The name of a unit under a calculation key ("11" to "43"): the member body,
// affiliation or regional body name, or the search code itself. "" for another
// key (without touching the database) or a unit with no master row. Database
// errors are thrown.
QString subGetUnitName(const QString& calcKey, const QString& unitCode);

// Ranks of the entries after the first, as texts: equal neighbours share a rank
// and the next different value takes its position (1, 1, 3). Entries compare as
// texts without regard to case; an empty entry ends the numbering.
QStringList subRankList(const QStringList& values);
// The rank of every entry (the first is "1"): subRankList with the first rank in front.
QStringList rankColumn(const QStringList& values);

// The event column code (stroke tens, distance units; 11 to 78) of trimmed
// programme texts; nothing for a stroke or distance outside the table.
std::optional<int> subEventColCode(const QString& stroke, const QString& distance);
// The vertical title of a code: one stroke character a line ("ー" as "|"), a blank
// line, the distance and "m", joined by CR LF; nothing for another code.
std::optional<QString> subEventColTitle(int code);

// One choice of the class combo: "00  総合" first, then "NN  クラス名称".
struct ClassChoice {
    QString text;
    int number = 0;
};
// The class choices of the meet in 番号 order, "00  総合" first. Database errors are thrown.
std::vector<ClassChoice> pointClassChoices();
// The two-character class code of a combo text ("00" for all classes).
QString pointClassCode(const QString& comboText);

// Points as the sheets show them: one decimal; "" for an empty text.
QString pointText(const QVariant& stored);
// The number of a points text (trimmed); nothing when empty or not a number.
std::optional<double> pointValue(const QString& text);
