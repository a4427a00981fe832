#pragma once
// The data initialisation of the open meet: it empties the meet database wholly or
// table by table, puts the default rows back and gives the meet a new identity (it is
// another meet, whatever tables it keeps). The run takes the meet file for this
// terminal alone (refused while another terminal has it open), does all of its work in
// one transaction (nothing of it stays when any step fails), and opens the meet again
// shared on every way out.
#include <QList>
#include <QString>
#include <QVariantList>

#include <array>

// What the window's options chose.
struct DataInitChoice {
    enum Mode { AllData = 1, ChosenData = 2 };
    // The rows of the chosen-data mode, top to bottom, with their option indexes.
    enum Row { ClassNames, Affiliations, Records, Groups, Swimmers, Teams, Programme };
    enum Option { Clear = 1, Keep = 2 };
    enum RecordOption { PriorityOnly = 3, ClassRecordsOnly = 4 };
    enum SwimmerOption { EntriesOnly = 3, AllEntriesTaking = 4 };  // 4: every entry loses its withdrawn flag
    enum TeamOption { LegsOnly = 3 };

    int mode = AllData;
    bool classAri = true;  // "あり"
    std::array<int, 7> rows{Keep, Keep, Keep, Keep, Keep, Keep, Keep};

    // The choice as it is run: with the class names cleared, the record options that
    // would keep class records and standards become "する".
    DataInitChoice normalized() const;
};

struct SqlStep {
    QString sql;
    QVariantList params;
};

struct DataInitPlan {
    QList<SqlStep> steps;       // the emptying and changing statements, in order
    bool rebuildKinds = true;   // 新記録名称 gets its default rows again (Pre_SinMei)
};

// The statements of a run for a choice (normalized first).
DataInitPlan dataInitPlan(const DataInitChoice& choice);

struct DataInitOutcome {
    enum Result { Done, Failed, DefaultRowsFailed };
    Result result = Failed;
    QString message;  // the box to show after a failure ("" when a default-row procedure showed its own)
    int icon = 0;     // its icon
};

// Runs the initialisation on the open meet (gsMdbPath in gdbMain): reopens it alone,
// runs the plan and the default rows (the meet name and class split given) in one
// transaction, and opens the meet shared again whatever happened.
DataInitOutcome runDataInit(const DataInitChoice& choice, const QString& meetName);

// The refusal texts of the exclusive open.
QString inOrdinaryUseText();  // "他の端末で通常使用中ですので初期化できません。"
