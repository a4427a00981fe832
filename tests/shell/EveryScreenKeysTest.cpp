// Every screen's function keys, pressed as the operator presses them, with the keys at
// each control of the screen in turn (a text box, a list box, a date box, a check box, an
// option, a button, a list, a grid) and in each kind of cell editor of its grids (text,
// number, date, time, list): each key the screen names on its buttons reaches the screen
// first, once, and no control keeps it: no list or calendar opens, no control's value
// changes, no cell editor stays open (the cell is committed, as Enter commits it).
// The screens take their keys through FormKeys; there the screen's handler is replaced by
// one that notes the key, so that the keys are checked without running what they do (a
// key's print job, save or close is each screen's own test's).
// And the close key held down past the keyboard's repeat closes the screen alone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

#include "EveryScreenCases.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/FormKeys.h"
#include "support/HeldKey.h"
#include "shell/frmMain.h"

namespace {

// Screens whose captions name keys that the screen does not take, and why.
const std::map<QString, QString>& keysNamedOnly() {
    static const std::map<QString, QString> all = {
        {"frmKSetPT", "its buttons only close it: the window takes no keys, the F1 and F5 of its captions included"},
    };
    return all;
}

// The key the screen's 終了 (or 閉じる) button names; 0 when none.
int closeKeyOf(QWidget* form) {
    static const QRegularExpression named(QStringLiteral("^&?(終了|閉じる).*[(（]&?F(\\d{1,2})[)）]"));
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        const QRegularExpressionMatch m = named.match(b->text().trimmed());
        if (m.hasMatch() && shownOnItsPage(b, form)) return Qt::Key_F1 + m.captured(2).toInt() - 1;
    }
    return 0;
}

QString keyName(int key) { return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1); }

// The controls that can take the keys: enabled, shown on their page, in the form's window.
std::vector<QPointer<QWidget>> controlsOf(QWidget* form) {
    std::vector<QPointer<QWidget>> controls;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || w->focusProxy() || !w->isEnabled()) continue;
        if (w->window() != form->window() || !shownOnItsPage(w, form)) continue;
        controls.emplace_back(w);
    }
    return controls;
}

// The control, named for a message: its class and the names of it and its parents.
QString nameOf(const QWidget* w, const QWidget* form) {
    QStringList names;
    for (const QWidget* p = w; p && p != form; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QStringLiteral("qt_"))) names.prepend(p->objectName());
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = QStringLiteral(" \"%1\"").arg(b->text());
    return QStringLiteral("%1 %2%3").arg(QString::fromLatin1(w->metaObject()->className()), names.join(u'/'), text);
}

// What the control shows that a key it kept could change: its text, its choice, its date,
// its check.
QVariant shownValue(QWidget* w) {
    const QMetaProperty p = w->metaObject()->userProperty();
    return p.isValid() ? p.read(w) : QVariant();
}

// One editable cell of each kind a grid's cells have (text, number, date, time, list).
std::vector<std::pair<int, int>> cellOfEachKind(const SpreadGrid& grid) {
    std::vector<std::pair<int, int>> cells;
    std::vector<std::pair<CellType::Kind, bool>> seen;
    for (int row = 1; row <= std::min(grid.maxRows(), 40); ++row) {
        if (grid.rowHidden(row)) continue;
        for (int col = 1; col <= grid.maxCols(); ++col) {
            if (grid.colHidden(col) || grid.lock(col, row)) continue;
            const CellType type = grid.cellType(col, row);
            if (type.kind == CellType::Static || type.kind == CellType::CheckBox) continue;
            const std::pair<CellType::Kind, bool> kind{type.kind, type.editable};
            if (std::find(seen.begin(), seen.end(), kind) != seen.end()) continue;
            seen.push_back(kind);
            cells.emplace_back(col, row);
        }
    }
    return cells;
}

// Notes the named keys that reach the form itself, for a screen that takes its keys
// without FormKeys: a key that got there passed every control.
class KeysAtTheForm final : public QObject {
public:
    KeysAtTheForm(QWidget* form, QList<int> keys, std::vector<int>& reached)
        : QObject(form), m_keys(std::move(keys)), m_reached(reached) {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!m_keys.contains(key)) return false;
        m_reached.push_back(key);
        return true;
    }

private:
    QList<int> m_keys;
    std::vector<int>& m_reached;
};

class EveryScreenKeysTest : public EveryScreenTest {
protected:
    // Presses the key as the keyboard gives it: to whatever has the keys in the window.
    void press(QWidget* window, int key) {
        QTest::keyClick(window->windowHandle(), Qt::Key(key));
        QApplication::processEvents();
    }

    // The faults of a key pressed at `where`: it did not reach the screen once, a control
    // kept it (a list or calendar opened), or a message came up.
    void pressAt(QWidget* window, const QString& where, int key) {
        reached.clear();
        press(window, key);
        if (reached != std::vector<int>{key})
            faults << QStringLiteral("%1 at %2: the screen got %3 key(s)").arg(keyName(key), where).arg(reached.size());
        if (QWidget* popup = QApplication::activePopupWidget()) {
            faults << QStringLiteral("%1 at %2: %3 opened").arg(keyName(key), where,
                                                                  QString::fromLatin1(popup->metaObject()->className()));
            popup->close();
            QApplication::processEvents();
        }
        if (!boxes.prompts().isEmpty()) {
            faults << QStringLiteral("%1 at %2: said \"%3\"").arg(keyName(key), where, boxes.prompts().join(u'|'));
            boxes.clear();
        }
    }

    std::vector<int> reached;
    QStringList faults;
};

}  // namespace

TEST_P(EveryScreenKeysTest, TheKeysTheScreenNamesReachItFromEveryControl) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open; shown: "
                             << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    const QList<int> keys = namedKeys(form);
    const QList<FormKeys*> formKeys = form->findChildren<FormKeys*>(QString(), Qt::FindDirectChildrenOnly);
    if (const auto namedOnly = keysNamedOnly().find(c.form); namedOnly != keysNamedOnly().end()) {
        EXPECT_TRUE(formKeys.isEmpty()) << c.name.toStdString() << " takes keys now: remove its line from keysNamedOnly()";
        GTEST_SKIP() << namedOnly->second.toStdString();
    }
    if (keys.isEmpty()) GTEST_SKIP() << "it names no function key";

    QWidget* window = form->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    boxes.clear();  // what the screen said as it opened
    EXPECT_EQ(1, formKeys.size()) << c.name.toStdString() << " takes its keys through FormKeys";
    for (FormKeys* k : formKeys)
        k->setHandler([this](int key) {
            reached.push_back(key);
            return true;
        });
    if (formKeys.isEmpty()) new KeysAtTheForm(form, keys, reached);
    // The other screens open (the programme list) get none of them.
    for (QWidget* other : main->openForms())
        for (FormKeys* k : other == form ? QList<FormKeys*>() : other->findChildren<FormKeys*>())
            k->setHandler([this, name = other->objectName()](int key) {
                faults << QStringLiteral("%1 reached %2").arg(keyName(key), name);
                return true;
            });

    int controls = 0;
    for (const QPointer<QWidget>& control : controlsOf(form)) {
        for (int key : keys) {
            if (!control) break;
            bringForward(control, form);
            control->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            if (QApplication::focusWidget() != control) break;  // it takes no keys after all
            boxes.clear();  // what leaving the last control said: that control's check, not a key's
            if (key == keys.front()) ++controls;
            const QString where = nameOf(control, form);
            const QVariant before = shownValue(control);
            pressAt(window, where, key);
            if (control && shownValue(control) != before)
                faults << QStringLiteral("%1 at %2: its value changed").arg(keyName(key), where);
            if (control && QApplication::focusWidget() != control)
                faults << QStringLiteral("%1 at %2: the keys went on to %3")
                              .arg(keyName(key), where,
                                   QApplication::focusWidget() ? nameOf(QApplication::focusWidget(), form) : QStringLiteral("none"));
        }
    }
    EXPECT_GT(controls, 0) << c.name.toStdString() << ": no control took the keys";

    for (SpreadGrid* grid : form->findChildren<SpreadGrid*>()) {
        if (!grid->isEnabled() || !shownOnItsPage(grid, form)) continue;
        for (const auto& [col, row] : cellOfEachKind(*grid)) {
            for (int key : keys) {
                bringForward(grid, form);
                grid->setActiveCell(col, row);
                grid->setFocus(Qt::OtherFocusReason);
                // The cell as its editor gives it back untouched (the key commits it as Enter does).
                grid->setEditMode(true);
                grid->setEditMode(false);
                const QString before = grid->text(col, row);
                grid->setEditMode(true);
                QApplication::processEvents();
                if (!grid->isEditing()) break;  // a cell the screen does not open
                boxes.clear();
                const QString where = QStringLiteral("the %1 editor of cell %2,%3 of %4")
                                          .arg(QString::fromLatin1(QApplication::focusWidget()->metaObject()->className()))
                                          .arg(col)
                                          .arg(row)
                                          .arg(nameOf(grid, form));
                pressAt(window, where, key);
                if (grid->isEditing()) {
                    faults << QStringLiteral("%1 at %2: the editor stayed open").arg(keyName(key), where);
                    grid->setEditMode(false);
                }
                if (grid->text(col, row) != before)
                    faults << QStringLiteral("%1 at %2: the cell changed from \"%3\" to \"%4\"")
                                  .arg(keyName(key), where, before, grid->text(col, row));
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ", keys "
                                  << [&] {
                                         QStringList names;
                                         for (int key : keys) names << keyName(key);
                                         return names.join(u' ').toStdString();
                                     }()
                                  << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// The close key (F10, or the key its 終了 names) held down in a screen, as a person holds
// it past the keyboard's repeat: it closes that screen alone. Its repeats reach whatever has the keys next (the programme list, the
// screen the operator came from) and close nothing there.
TEST_P(EveryScreenKeysTest, TheCloseKeyHeldDownClosesTheScreenAlone) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open; shown: "
                             << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    const int closeKey = closeKeyOf(form);
    if (const auto namedOnly = keysNamedOnly().find(c.form); namedOnly != keysNamedOnly().end())
        GTEST_SKIP() << namedOnly->second.toStdString();
    if (closeKey == 0) GTEST_SKIP() << "no key closes it";
    QStringList others;  // the screens opened before it (the programme list, the screen it came from)
    for (QWidget* w : main->openForms()) {
        if (w == form) break;
        others << w->objectName();
    }
    if (others.isEmpty()) GTEST_SKIP() << "no screen was open before it";
    QWidget* window = form->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) main->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    boxes.clear();
    const QPointer<QWidget> screen = form;
    // A screen that asks as it closes is answered No, as by the operator leaving it. (Its
    // box, up while the key is held, would take the repeats; here it is answered at once,
    // so the repeats reach the screen again while it is open.)
    GoingOnAnswers answers;
    answers.declining = true;

    holdKey(main->windowHandle(), Qt::Key(closeKey));

    EXPECT_EQ(nullptr, screen.data()) << c.name.toStdString() << " stayed open; said: "
                                      << answers.said.join(u'|').toStdString();
    QStringList stillOpen;
    for (QWidget* w : main->openForms()) stillOpen << w->objectName();
    for (const QString& other : others)
        EXPECT_TRUE(stillOpen.contains(other)) << c.name.toStdString() << ": " << other.toStdString()
                                               << " closed with it";
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenKeysTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });
