#include "setup/frmSetGradeAge.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TextBoxHelpers.h"
#include "common/Messages.h"
#include "platform/box/NumberBox.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/text/TypedNumber.h"
#include "platform/box/FocusMove.h"

namespace {

constexpr int kTwipsPerPixel = 15;
int px(int twips) { return twips / kTwipsPerPixel; }

// Where each box stands: label left, box left and the top of its first grade (twips).
struct Place {
    int school;
    int firstGrade;
    int lastGrade;
    int labelLeft;
    int boxLeft;
    int top;
};

const Place kPlaces[] = {
    {0, 1, 6, 240, 840, 240},   {1, 1, 3, 1560, 2160, 240},  {2, 1, 3, 1560, 2160, 960},
    {3, 1, 5, 2880, 3480, 240}, {4, 1, 4, 240, 840, 1800},  {4, 5, 8, 1560, 2160, 1800},
};

const char* const kArrayNames[kSchoolTypes] = {"txtShogaku", "txtChugaku", "txtKoukou", "txtKousen", "txtDaigaku"};

// An age that is no number or out of range.
void tellNoAge() { MsgBox(QStringLiteral("入力範囲外です。"), vbCritical); }

}  // namespace

frmSetGradeAge::frmSetGradeAge(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSetGradeAge"));
    setWindowTitle(QStringLiteral("学年別年齢設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no control box
    setFixedSize(px(4335), px(3675));

    for (int s = 0; s < kSchoolTypes; ++s) m_boxes[size_t(s)].resize(size_t(gradeAgeGrades(s)), nullptr);
    for (const Place& p : kPlaces) {
        for (int g = p.firstGrade; g <= p.lastGrade; ++g) {
            const int top = p.top + (g - p.firstGrade) * 240;
            auto* label = new QLabel(gradeAgeCaption(p.school, g), this);
            label->setObjectName(QStringLiteral("Label11_%1").arg(Label11.size()));
            label->setFrameShape(QFrame::Box);
            label->setAlignment(Qt::AlignCenter);
            label->setGeometry(px(p.labelLeft), px(top), px(615), px(270));
            Label11.push_back(label);
            auto* box = new NumberBox(this, tellNoAge);
            box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(kArrayNames[p.school])).arg(g));
            box->setAlignment(Qt::AlignCenter);
            box->setGeometry(px(p.boxLeft), px(top), px(615), px(270));
            box->installEventFilter(this);
            m_boxes[size_t(p.school)][size_t(g - 1)] = box;
            const int school = p.school;
            // Every box takes its age when it is left, or before a button or the close acts.
            box->setCheck([this, school, g] { return takeAge(school, g); });
        }
    }
    cmdSave = new QPushButton(QStringLiteral("保　存"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(px(240), px(3000), px(1365), px(510));
    cmdEnd = new QPushButton(QStringLiteral("終　了"), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    cmdEnd->setGeometry(px(2760), px(3000), px(1365), px(510));
    cmdSave->setAutoDefault(false);
    cmdEnd->setAutoDefault(false);
    // A click on a button leaves the cursor in its box: what is typed there is taken
    // before the button acts, and a refusal keeps the box as the operator left it.
    cmdSave->setFocusPolicy(Qt::TabFocus);
    cmdEnd->setFocusPolicy(Qt::TabFocus);
    connect(cmdSave, &QPushButton::clicked, this, &frmSetGradeAge::cmdSave_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &QWidget::close);
    // The window has no function keys: its buttons and its close take what is typed first.
    commitWhatIsTypedFirst(this);

    DspData();
}

bool frmSetGradeAge::takeAge(int school, int grade) {
    NumberBox* typed = box(school, grade);
    const TypedNumber age = typed->number();
    // The age as funCInt reads it (12.7 is 12): refused beyond its range, never taken
    // as the 0 that funCInt gives for a number too large for it.
    if (!age.blank() && (age.value < kGradeAgeMin || age.value >= kGradeAgeMax + 1)) {
        tellNoAge();
        typed->showEntered();
        return false;
    }
    m_values.ages[size_t(school)][size_t(grade - 1)] = age.whole().value_or(0);
    return true;
}

bool frmSetGradeAge::everyAgeTaken() {
    // Every box read as its kind reads it: a text that is no number is refused, whichever
    // box has the cursor.
    for (int s = 0; s < kSchoolTypes; ++s)
        for (int g = 1; g <= gradeAgeGrades(s); ++g)
            if (!box(s, g)->taken()) return false;
    return true;
}

QString frmSetGradeAge::ageText(int age) { return age == 0 ? QString() : QString::number(age); }

bool frmSetGradeAge::DspData() {
    const bool ok = GradeAgeTable::DspData(m_values, m_loaded);
    for (int s = 0; s < kSchoolTypes; ++s)
        for (int g = 1; g <= gradeAgeGrades(s); ++g) box(s, g)->showStored(ageText(m_values.ages[size_t(s)][size_t(g - 1)]));
    return ok;
}

bool frmSetGradeAge::eventFilter(QObject* watched, QEvent* event) {
    // Entered, a box shows its age right-trimmed and selected.
    if (event->type() == QEvent::FocusIn && isOperatorsFocusMove(event)) subTextSelect(qobject_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void frmSetGradeAge::cmdSave_Click() {
    // Only a committed save reloads the boxes: after a refusal or an error the
    // typed ages stay on the screen, and leaving still asks about them.
    if (!everyAgeTaken() || !GradeAgeTable::DataSave(m_values, m_loaded)) return;
    DspData();
    MsgBox(QStringLiteral("設定内容を保存しました"), vbInformation);
}

void frmSetGradeAge::reject() { close(); }

void frmSetGradeAge::closeEvent(QCloseEvent* event) {
    if (GradeAgeTable::chkSave(m_values, m_loaded)) {
        switch (askSaveChanges()) {
        case vbYes:
            if (!everyAgeTaken() || !GradeAgeTable::DataSave(m_values, m_loaded)) {
                event->ignore();
                return;
            }
            break;
        case vbNo:
            break;
        default:
            event->ignore();
            return;
        }
    }
    event->accept();
    QDialog::done(QDialog::Rejected);
}
