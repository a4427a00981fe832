#include "setup/frmSetGradeAge.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TextBoxHelpers.h"
#include "common/Messages.h"
#include "common/NumberBox.h"
#include "common/TypedNumber.h"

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

// An age that is no number, as an age out of range is told.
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
            auto* box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(kArrayNames[p.school])).arg(g));
            box->setAlignment(Qt::AlignCenter);
            box->setGeometry(px(p.boxLeft), px(top), px(615), px(270));
            box->installEventFilter(this);
            m_boxes[size_t(p.school)][size_t(g - 1)] = box;
            const int school = p.school;
            // 小学 boxes take their value when they lose the focus, the others at every keystroke.
            if (school != 0)
                connect(box, &QLineEdit::textChanged, this, [this, school, g] { takeBoxValue(school, g); });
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
    // A click on a button leaves the cursor in its box, so that the button's action checks
    // what is typed there and a refusal keeps the box as the operator left it.
    cmdSave->setFocusPolicy(Qt::TabFocus);
    cmdEnd->setFocusPolicy(Qt::TabFocus);
    connect(cmdSave, &QPushButton::clicked, this, &frmSetGradeAge::cmdSave_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &QWidget::close);

    DspData();
}

void frmSetGradeAge::takeBoxValue(int school, int grade) {
    // A text that is no number is no age: the box refuses it as it is left.
    const QString text = box(school, grade)->text();
    if (readTypedNumber(text).unreadable()) return;
    m_values.ages[size_t(school)][size_t(grade - 1)] = funCInt(typedNumberText(text));
}

QString frmSetGradeAge::ageText(int age) { return age == 0 ? QString() : QString::number(age); }

bool frmSetGradeAge::boxTakes(int school, int grade) {
    const int entered = m_entered.ages[size_t(school)][size_t(grade - 1)];
    const bool taken = numberBoxTakes(box(school, grade), ageText(entered), tellNoAge);
    takeBoxValue(school, grade);  // what it holds now: the age typed, or the one it showed again
    return taken;
}

bool frmSetGradeAge::focusedBoxTakes() {
    for (int s = 0; s < kSchoolTypes; ++s)
        for (int g = 1; g <= gradeAgeGrades(s); ++g)
            if (box(s, g)->hasFocus()) return boxTakes(s, g);
    return true;
}

bool frmSetGradeAge::DspData() {
    const bool ok = GradeAgeTable::DspData(m_values, m_loaded);
    for (int s = 0; s < kSchoolTypes; ++s)
        for (int g = 1; g <= gradeAgeGrades(s); ++g) {
            const int age = m_values.ages[size_t(s)][size_t(g - 1)];
            const QSignalBlocker block(box(s, g));
            box(s, g)->setText(ageText(age));
        }
    m_entered = m_values;
    return ok;
}

bool frmSetGradeAge::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The focus going to a message box or a popup and coming back is no entry.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool entry = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        for (int s = 0; s < kSchoolTypes; ++s)
            for (int g = 1; g <= gradeAgeGrades(s); ++g) {
                if (watched != box(s, g)) continue;
                if (event->type() == QEvent::FocusIn) {
                    if (entry) m_entered.ages[size_t(s)][size_t(g - 1)] = m_values.ages[size_t(s)][size_t(g - 1)];
                    subTextSelect(box(s, g));
                } else if (entry) {
                    boxTakes(s, g);
                }
            }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSetGradeAge::cmdSave_Click() {
    // The box being typed in gives its value before the save; a text that is no number
    // is refused there, and nothing is saved.
    if (!focusedBoxTakes()) return;
    // Only a committed save reloads the boxes: after a refusal or an error the
    // typed ages stay on the screen, and leaving still asks about them.
    if (!GradeAgeTable::DataSave(m_values, m_loaded)) return;
    DspData();
    MsgBox(QStringLiteral("設定内容を保存しました"), vbInformation);
}

void frmSetGradeAge::reject() { close(); }

void frmSetGradeAge::closeEvent(QCloseEvent* event) {
    for (int g = 1; g <= gradeAgeGrades(0); ++g)
        if (box(0, g)->hasFocus()) takeBoxValue(0, g);
    if (GradeAgeTable::chkSave(m_values, m_loaded)) {
        switch (askSaveChanges()) {
        case vbYes:
            if (!GradeAgeTable::DataSave(m_values, m_loaded)) {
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
