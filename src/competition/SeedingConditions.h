#pragma once
// The preliminary seeding conditions: the seeding columns of the 大会設定 row, their
// save and their comparison with the stored row, and the classes seeded together
// (複数クラス指定), stored one class at a time.
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <vector>

struct GameSetting;

struct SeedingConditions {
    qint16 iHan = 1;
    qint16 iHan1 = 1;
    qint16 iHan2 = 1;
    qint16 iHan3 = 1;
    qint16 組内最少人数 = 3;
    bool bAve = false;
    bool bMultiClass = false;
    qint16 iMultiClass2 = 1;
    bool bStartList = true;

    static SeedingConditions from(const GameSetting& gs);
    // Column -> value, as the row stores them.
    QVariantMap values() const;
};

// SaveData: writes the conditions under write mark 1021. True when committed; a
// refused mark or a failure has been reported.
bool saveSeedingConditions(const SeedingConditions& conditions);

// chkSave: true when a stored condition differs from `conditions` (a Null column
// counts as equal). False without a 大会設定 row (reported) or after an error (reported).
bool seedingConditionsChanged(const SeedingConditions& conditions);

// One class of the class list, ticked when it is seeded together with others.
struct MultiClassItem {
    qint16 number = 0;
    QString name;
    bool ticked = false;
};

// Every class in 番号 order, ticked when 複数クラス指定 lists it. Errors are thrown.
std::vector<MultiClassItem> multiClassItems();

// Stores one tick of the class list under write mark 1023: adds the class to
// 複数クラス指定 (ticked) or removes it. False when the mark was refused or the
// write failed (both reported); nothing is then changed.
bool storeMultiClassTick(qint16 number, bool ticked);
