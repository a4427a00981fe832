#pragma once
// 学年別年齢設定: the age each school grade counts as, 25 boxes in five
// groups. Opened modally by the print conditions screen.
#include <QDialog>
#include <array>
#include <vector>

#include "setup/GradeAgeTable.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmSetGradeAge : public QDialog {
    Q_OBJECT
public:
    explicit frmSetGradeAge(QWidget* parent = nullptr);

    // The boxes by school type (小学 中学 高校 高専 大学) and grade (1-based).
    QLineEdit* box(int school, int grade) const { return m_boxes[size_t(school)][size_t(grade - 1)]; }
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
    void takeBoxValue(int school, int grade);
    // The box's text taken as its age; a text that is no number refused (false).
    bool boxTakes(int school, int grade);
    bool focusedBoxTakes();
    static QString ageText(int age);  // blank for 0

    std::array<std::vector<QLineEdit*>, kSchoolTypes> m_boxes;
    std::vector<QLabel*> Label11;
    GradeAges m_values;
    GradeAges m_entered;  // the ages the boxes showed as the cursor entered them
    GradeAgeRows m_loaded;  // the rows the boxes were filled from
};
