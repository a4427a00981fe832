#pragma once
// 学年別年齢設定: the age each school grade counts as, 25 boxes in five
// groups. Opened modally by the print conditions screen.
#include <QDialog>
#include <array>
#include <vector>

#include "setup/GradeAgeTable.h"

class NumberBox;
class QLabel;
class QPushButton;

class frmSetGradeAge : public QDialog {
    Q_OBJECT
public:
    explicit frmSetGradeAge(QWidget* parent = nullptr);

    // The boxes by school type (小学 中学 高校 高専 大学) and grade (1-based).
    NumberBox* box(int school, int grade) const { return m_boxes[size_t(school)][size_t(grade - 1)]; }
    const GradeAges& screenValues() const { return m_values; }

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdEnd = nullptr;

    void cmdSave_Click();

public slots:
    void reject() override;  // Esc closes through the unload question too

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool DspData();
    // The age typed into the box, taken as its screen value; an age out of range is
    // refused (false), after the message.
    bool takeAge(int school, int grade);
    // Every box read for a save: false after one refused a text that is no number.
    bool everyAgeTaken();
    static QString ageText(int age);  // blank for 0

    std::array<std::vector<NumberBox*>, kSchoolTypes> m_boxes;
    std::vector<QLabel*> Label11;
    GradeAges m_values;
    GradeAgeRows m_loaded;  // the rows the boxes were filled from
};
