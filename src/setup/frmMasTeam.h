#pragma once
// The relay teams (ﾘﾚｰﾁｰﾑ登録): one row per relay team and the relay event it
// enters, in table チームマスター. Saved in one transaction without a write
// mark: a new team is only ever added, under the next free number.
#include <QHash>

#include "setup/MasterGridScreen.h"

class frmMasTeam : public MasterGridScreen {
    Q_OBJECT
public:
    explicit frmMasTeam(QWidget* parent = nullptr);

    enum Column {
        kNo = 1, kShozoku, kName, kKana, kBody, kSchool, kSex, kStroke, kDistance, kClass, kEntryTime,
        kRegBody, kMark, kAbsent, kOpen, kNoPoints,
    };

protected:
    bool prepareLoad() override;
    void putRecord(const Recordset& rs, int row) override;
    void writeRecord(Recordset& rs, int row) override;
    bool funCheck(int row) override;
    CellAnswer rowChanged(int col, int row) override;
    CellAnswer editEnded(int col, int row) override;
    void activated() override;
    bool reloadsAfterSave() const override { return true; }
    void showEvent(QShowEvent* event) override;

private:
    // Shows or hides the class and body columns by the meet settings.
    bool applySettings();
    void subComboSet();

    bool m_sized = false;
    qint16 m_bodyKind = 0;  // 大会設定.団体名 at the load
    QStringList m_schools;  // "iSort:sGaku"
    // Code ":" label of the lists, by code, for showing stored values.
    QHash<qint32, QString> m_bodyItems;
    QHash<qint32, QString> m_classItems;
    QHash<QString, QString> m_strokeItems;    // by the right-trimmed text
    QHash<QString, QString> m_distanceItems;
};
