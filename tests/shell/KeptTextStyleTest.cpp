/*
 * Draws the same widget twice, once through KeptTextStyle and once by the application's style
 * alone, and requires equal pictures. Only the widget called kept is given the style, and every
 * change goes to both before they are grabbed and compared. The changes pile up within a test, so
 * a later step is drawn with the text, font and state the earlier ones left. Labels, style sheet
 * captions, combo boxes, line edits and tool buttons are each taken through this.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>
#include <functional>
#include <memory>

#include "shell/KeptTextStyle.h"

namespace {

// The largest difference of one colour channel between two pictures of one size (told
// when they differ).
int largestDifference(const QImage& a, const QImage& b) {
    // One common format puts the channels of both pictures on the same scale. The loops run over
    // the size of the first picture, so both must have the same size, which expectAlike asserts
    // beforehand.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            // The result is the worst single channel, not a sum: red 200 against 190 and blue 10
            // against 40 give 30. Alpha is not counted.
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// A widget drawn with its texts kept looks, to the pixel, as one drawn by the
// application's style alone, through every change of its text, colour, font or state.
void expectAlike(QWidget& kept, QWidget& plain) {
    const QImage drawn = kept.grab().toImage();
    const QImage direct = plain.grab().toImage();
    // A failed assertion here leaves only this helper; the calling test goes on with its next
    // step.
    ASSERT_EQ(drawn.size(), direct.size());
    // The message is built only when the pictures differ, so the slow pixel loop does not run for
    // equal ones.
    EXPECT_TRUE(drawn == direct) << "channels apart by up to " << largestDifference(drawn, direct);
}

TEST(KeptTextStyle, ACaptionLooksAsTheStyleDrawsItThroughEveryChange) {
    // The style is declared before the widgets so that it is destroyed after them: setStyle does
    // not take ownership, and a widget must not outlive the style it uses.
    KeptTextStyle style;
    QLabel kept(QStringLiteral("競技No."));
    QLabel plain(QStringLiteral("競技No."));
    kept.setStyle(&style);
    // Both labels get this one font object through the first step, which holds it by reference.
    QFont bold = kept.font();
    bold.setBold(true);
    bold.setPointSizeF(15.75);
    const struct {
        const char* change;
        std::function<void(QLabel&)> apply;
    } steps[] = {
        {"as built", [&](QLabel& l) { l.setFont(bold); }},
        {"drawn again", [](QLabel&) {}},
        {"another text", [](QLabel& l) { l.setText(QStringLiteral("組")); }},
        {"aligned right", [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"disabled", [](QLabel& l) { l.setEnabled(false); }},
        {"enabled", [](QLabel& l) { l.setEnabled(true); }},
        {"another colour",
         [](QLabel& l) {
             QPalette p = l.palette();
             p.setColor(QPalette::WindowText, Qt::darkRed);
             l.setPalette(p);
         }},
        {"another font",
         [](QLabel& l) {
             QFont f = l.font();
             f.setBold(false);
             l.setFont(f);
         }},
        {"a text wider than the caption", [](QLabel& l) { l.setText(QStringLiteral("オンライン　ツール　バー")); }},
    };
    // The step "drawn again" changes nothing, so the same caption is drawn twice running. Enabling
    // after disabling likewise returns to a look drawn before.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        for (QLabel* l : {&kept, &plain}) {
            step.apply(*l);
            // The size is set again after each step so that a longer text cannot resize the label;
            // the last text has to be cut the same way in both.
            l->setFixedSize(120, 40);
        }
        expectAlike(kept, plain);
    }
}

// A caption whose colours come from a style sheet (the online bar's logo and status).
TEST(KeptTextStyle, ACaptionOfAStyleSheetLooksAsTheSheetDrawsIt) {
    KeptTextStyle style;
    QLabel kept(QStringLiteral("KAVRO"));
    QLabel plain(QStringLiteral("KAVRO"));
    kept.setStyle(&style);
    for (QLabel* l : {&kept, &plain}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(90, 30);
        l->setStyleSheet(QStringLiteral("color: white; background: #1f5fa8; padding: 2px 10px;"));
    }
    expectAlike(kept, plain);
    // The first status comes back at the end, so a text is drawn again after another has taken its
    // place.
    for (const char* status : {"オンライン", "データ蓄積中 3件", "オンライン"}) {
        SCOPED_TRACE(status);
        for (QLabel* l : {&kept, &plain}) {
            l->setText(QString::fromUtf8(status));
            // A new sheet replaces the whole old one: the white colour and the padding go with it,
            // while the centring set on the label stays.
            l->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0);"));
        }
        expectAlike(kept, plain);
    }
}

TEST(KeptTextStyle, AListShowsItsChosenEntryAsTheStyleDrawsIt) {
    KeptTextStyle style;
    QComboBox kept;
    QComboBox plain;
    kept.setStyle(&style);
    const QStringList entries = {QStringLiteral("  1 男 自由形  100m 予選   3"),
                                 QStringLiteral("  2 女 背泳ぎ   50m 決勝   1"), QStringLiteral("")};
    for (QComboBox* c : {&kept, &plain}) {
        c->addItems(entries);
        c->setFixedSize(320, 24);
    }
    // Entry 0 is chosen again after entry 1, and the empty entry comes last, so the disabled look
    // below is that of a box without text.
    for (int i : {0, 1, 0, 2}) {
        SCOPED_TRACE(i);
        for (QComboBox* c : {&kept, &plain}) c->setCurrentIndex(i);
        expectAlike(kept, plain);
    }
    // Disabling changes the drawing without touching the chosen entry.
    for (QComboBox* c : {&kept, &plain}) c->setEnabled(false);
    expectAlike(kept, plain);
}

TEST(KeptTextStyle, ABoxLooksAsTheStyleDrawsItThroughEveryChange) {
    KeptTextStyle style;
    QLineEdit kept;
    QLineEdit plain;
    kept.setStyle(&style);
    for (QLineEdit* e : {&kept, &plain}) {
        e->setFixedSize(60, 34);
        e->setAlignment(Qt::AlignRight);
    }
    const struct {
        const char* change;
        std::function<void(QLineEdit&)> apply;
    } steps[] = {
        {"empty", [](QLineEdit&) {}},
        {"with a number", [](QLineEdit& e) { e.setText(QStringLiteral("12")); }},
        {"disabled", [](QLineEdit& e) { e.setEnabled(false); }},
        {"enabled", [](QLineEdit& e) { e.setEnabled(true); }},
        {"read only", [](QLineEdit& e) { e.setReadOnly(true); }},
        {"wider", [](QLineEdit& e) { e.setFixedSize(90, 34); }},
    };
    // The first step draws the box before it has any text. The last one widens it from 60 to 90,
    // so the right-aligned number has to move with the edge.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        for (QLineEdit* e : {&kept, &plain}) step.apply(*e);
        expectAlike(kept, plain);
    }
}

TEST(KeptTextStyle, ACommandOfTheBarLooksAsTheStyleDrawsIt) {
    KeptTextStyle style;
    QToolButton kept;
    QToolButton plain;
    kept.setStyle(&style);
    // An auto-raise button is drawn flat until the mouse is over it, so mostly its text is
    // compared here.
    for (QToolButton* b : {&kept, &plain}) {
        b->setAutoRaise(true);
        b->setText(QStringLiteral("取込"));
        b->setFixedSize(60, 30);
        b->setEnabled(false);
    }
    expectAlike(kept, plain);
    for (QToolButton* b : {&kept, &plain}) b->setEnabled(true);
    expectAlike(kept, plain);
    // The text changes while the button's fixed size stays, so the new caption must be placed
    // afresh in the same 60 by 30 area.
    for (QToolButton* b : {&kept, &plain}) b->setText(QStringLiteral("TBXCheck"));
    expectAlike(kept, plain);
}

}  // namespace
