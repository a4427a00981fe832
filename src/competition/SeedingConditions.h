#pragma once
// The preliminary seeding conditions: the seeding columns of the 大会設定 row, their
// save and what the screen changed of them, and the classes seeded together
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

// SaveData: writes the conditions the screen changed since it loaded `loaded` under
// write mark 1021; another writer's change of one of them is asked about. True when
// committed; a refused mark, No to the question or a failure (reported) gives false.
bool saveSeedingConditions(const GameSetting& loaded, const SeedingConditions& conditions);

// chkSave: true when `conditions` differ from the conditions of `loaded`.
bool seedingConditionsChanged(const GameSetting& loaded, const SeedingConditions& conditions);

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
