#pragma once
// The programme of events (ﾌﾟﾛｸﾞﾗﾑ登録): one grid row per event with its
// number, printed number, sex, stroke, distance, round, class, heats, point
// table, day, start time, pool side and half of the day. A master grid screen
// whose rows are keyed by the event id: a save writes the cells the operator
// changed (start times and heat counts that the timetable and the seeding
// stored meanwhile stay), new events get their ids from the programme counter,
// a deleted row takes its event's heats with it (while a heat of the event is
// open in a heat editor, here or on another terminal, the save is refused and
// writes nothing), a new event number goes into the heat and point rows and must
// be single in the table; marks 1013, 1016 and 1001 are taken together. A header
// click does not sort the programme.
#include <functional>
#include <map>
#include <memory>

#include "report/ProgrammeGridSource.h"
#include "setup/MasterGridScreen.h"
#include "setup/ProgrammeWriter.h"

class QGroupBox;
class QRadioButton;

class frmMasProgram : public MasterGridScreen, public ProgrammeGridSource {
    Q_OBJECT
public:
    explicit frmMasProgram(QWidget* parent = nullptr);
    ~frmMasProgram() override;

    // The grid's columns.
    enum Col {
        kNo = 1, kPrintNo, kSex, kStroke, kDistance, kRound, kClass, kHeats, kPoint, kDay, kStart, kSide, kHalf
    };

    QPushButton* cmdYMD = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* CmdExit = nullptr;

    // Asks the meet day for the bulk date change (the input box; tests replace it).
    std::function<QString()> askMeetDay;

    void cmdYMD_Click();
    void CmdExit_Click();

    // ProgrammeGridSource: the number cells of the rows selected as whole rows (rows
    // deleted and not yet saved left out).
    std::vector<Row> selectedProgrammeRows() const override;

protected:
    bool prepareCheck() override;
    bool funCheck(int row) override;
    CellAnswer rowChanged(int col, int row) override;
    CellAnswer editEnded(int col, int row) override;
    void putRecord(const Recordset& rs, int row) override;
    qint32 keyForNewRow(int row) override;
    bool sortsByHeader() const override { return false; }
    std::vector<qint16> writeMarks() const override { return {1013, 1016, 1001}; }
    QString writeMarkRefusal(qint16 id) const override;
    void beginUpdate() override;
    bool endUpdate() override;
    bool deleteRecord(qint32 key) override;
    bool storeRecord(int row, qint32 key, bool isNew) override;
    bool functionKey(int key) override;

    // The programme print dialog closes with the screen's close request, whether or not
    // the screen then closes.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void subComboSet();
    void showClassColumn();
    void distanceWarnings(int row);
    ProgrammeEvent eventOfRow(int row, qint32 uid) const;

    QString m_firstDay;
    QString m_lastDay;
    // Stored text -> combo item of the stroke, distance and round columns.
    std::map<QString, QString> m_strokeItems, m_distanceItems, m_roundItems, m_classItems, m_pointItems;
    std::unique_ptr<ProgrammeWriter> m_writer;  // while a save writes
    bool m_sized = false;
};
