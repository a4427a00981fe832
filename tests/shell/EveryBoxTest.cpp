// Every box of every screen, tried as the operator types at it on the meet of realistic
// data. Every box outside the grids that takes typing is the platform's text, number or
// date box, or is named below with what it is for when it stores nothing. Then each box
// is tried by its kind:
// - a number box: "abc", "1x" and a pasted "abc", each ended by Tab, by every key the
//   screen names, by a click on every button it shows and by closing it: refused with one
//   message, the box showing the value it held and keeping the focus, the screen open and
//   nothing stored (the meet's tables and the settings and meet files as they were);
// - a text box: a text typed is found where the screen stores it; a text stored there
//   longer than the box lets one type shows whole and survives a save of another field,
//   and an edit near its end is stored as typed;
// - a date box: letters typed or pasted over a stored date keep it, and a date the screen
//   refuses keeps what was typed, with the focus, and stores nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <map>
#include <optional>

#include "EveryScreenCases.h"
#include "common/ProgramFolder.h"
#include "competition/HeatColumns.h"
#include "competition/frmKSetOrder.h"
#include "platform/box/DateBox.h"
#include "platform/box/NotesBox.h"
#include "platform/box/NumberBox.h"
#include "platform/box/TextBox.h"
#include "platform/db/DbLayer.h"
#include "platform/grid/Cp932LengthValidator.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/text/Cp932.h"
#include "platform/text/TypedDate.h"
#include "platform/text/TypedNumber.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/frmMain.h"
#include "support/CloseRoads.h"
#include "support/DropText.h"
#include "support/RealMsgBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TypeText.h"

namespace {

// ----------------------------------------------------------------------------- the boxes

// Boxes that take typing and store nothing, by screen and name: what each is for.
const std::map<QString, QString>& unstoredBoxes() {
    static const std::map<QString, QString> all = {
        {"frmMasSensyuKo/Text3", "the swimmer's number: it moves to a swimmer and keys a new one"},
        {"frmMasSensyu/cmbSt", "a search condition"},
        {"frmMasSensyu/cmbEd", "a search condition"},
        {"frmKSetSearch/cmbSt", "a search condition"},
        {"frmKSetSearch/cmbEd", "a search condition"},
        {"frmKSetOrder/txtKumi", "the heat shown: it moves to a heat"},
        {"frmKSetHanMove/txtNo", "the event shown: it chooses an event"},
        {"frmKSetRejudge/txtNo", "the event shown: it chooses an event"},
        {"frmPrintTaikaiProgram/txtStart", "the first day of the cover printed, for the print job"},
        {"frmPrintTaikaiProgram/txtEnd", "the days of the cover printed, for the print job"},
        {"frmPrintKyogi/txtKaishi1", "the first heat printed, for the print job"},
        {"frmPrintKyogi/txtKaishi2", "the first heat printed, for the print job"},
        {"frmPrintKyogi/txtStartClass", "the first heat printed, for the print job"},
        {"frmPrintKyogi/txtEndClass", "the last heat printed, for the print job"},
        {"frmPrintKyogi/txtKumi", "the heats a sheet holds, for the print job"},
        {"frmQRank/txtQ", "the lowest grade listed, for the print job"},
        {"frmKSetLight/Text1", "the event sent to the scoreboard"},
        {"frmKSetLight/Text2", "the heat sent to the scoreboard"},
        {"frmKSetLight/Text3", "the class sent to the scoreboard"},
        {"frmKSetLight/Text4", "the event sent to the scoreboard"},
        {"frmKSetLight/Text5", "a page of the ranking sent to the scoreboard"},
        {"frmKSetLight/Text6", "a page of the ranking sent to the scoreboard"},
        {"frmKSetLight/Text7", "a page of the ranking sent to the scoreboard"},
        {"frmKSetLight/txtRanking", "the places of the ranking sent to the scoreboard"},
        {"frmPrintAllPo/Text1", "the last place printed, for the print job"},
        {"frmPrintAllPo/txtFileName", "the file the sheet is read from or saved to, for that job"},
        {"frmSeisekiLst/txtFileName", "the file the sheet is read from or saved to, for that job"},
        {"frmDataExport/txtFile", "the file the records are written to or read from, for that job"},
        {"frmDataInport/DirSCM", "the folder imported from, for the import"},
        {"frmDataInport/txtCSV0", "the file imported, for the import"},
        {"frmDataInport/txtCSV1", "the file imported, for the import"},
        {"frmDataInport/txtNo", "the first swimmer number given, for the import"},
        {"frmDataStd/Text1", "the last place written, for the output job"},
        {"frmDataStd/txtStdName", "the name printed, for the output job"},
        {"frmDataStd/txtFileName", "the file the selection is read from or saved to, for that job"},
        {"frmDataJPNSysGame/Dir1", "the folder written to, for the output job"},
    };
    return all;
}

// Stored boxes this test cannot try by its kind, and why.
const std::map<QString, QString>& untriedBoxes() {
    static const std::map<QString, QString> all = {
        {"frmDataJPNSYS/Text1", "a code of seven digits that the save checks whole: no longer text is a code"},
    };
    return all;
}

// Text boxes whose typing fills another box by itself: none is the other field a save
// of "another field" changes.
const std::map<QString, QString>& fillingBoxes() {
    static const std::map<QString, QString> all = {
        {"frmMasSensyuKo/ImText1", "the name: its reading goes into ﾖﾐｶﾞﾅ (Text5)"},
        {"frmMasSensyuKo/ImText2", "an affiliation's name: its reading goes into Text21"},
        {"frmMasSensyuKo/ImText3", "an affiliation's name: its reading goes into Text2"},
        {"frmMasSensyuKo/ImText4", "an affiliation's name: its reading goes into Text1"},
    };
    return all;
}

// Screens that let one type into a box only after a choice: opened, it is clicked.
const std::map<QString, QString>& choiceEnablingBoxes() {
    static const std::map<QString, QString> all = {
        {"frmSetOnline", "optOnline1"},  // ＴＢＸオンライン行う: the flash time is set only with it
    };
    return all;
}

// Screens that save only with a value the meet does not give them: opened, it is typed
// into its box (by its name), which is left with Tab.
const std::map<QString, std::pair<QString, QString>>& valuesTypedBeforeSaving() {
    static const std::map<QString, std::pair<QString, QString>> all = {
        {"frmDataJPNSYS", {"Text1", "1324701"}},  // the meet code, which the meet does not hold
    };
    return all;
}

// Boxes a screen must have among those tried (the boxes that lost a value before).
const std::map<QString, QStringList>& boxesToTry() {
    static const std::map<QString, QStringList> all = {
        {"frmSetTaikai", {"txtText0", "txtText1", "txtText3", "txtRemarks", "txtFrom", "txtTo", "txtKijun"}},
        {"frmSetGradeAge", {"txtShogaku_1", "txtChugaku_1", "txtDaigaku_8"}},
        {"frmSetProgTime", {"txtFileName"}},
        {"frmMasSensyuKo",
         {"ImText1", "Text5", "Text11", "Text12", "Text13", "Text14", "Text15", "Text16", "Text6", "ImText2", "Text17"}},
        {"frmKSetHan", {"txtPrn"}},
        {"frmSetOnline", {"txtFlashTime"}},
        {"frmSetPoint", {"FLDV", "FLD0", "FLD19"}},
        {"frmDataJPNSYS", {"Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}},
    };
    return all;
}

// What a box is called in the tables above: its screen and its name.
QString boxKey(const QWidget* form, const QWidget* box) { return form->objectName() + u'/' + box->objectName(); }

// The boxes of the screen that take typing, outside its grids, shown or on a page that
// would show; an editable list counts as its box.
std::vector<QPointer<QWidget>> boxesOf(QWidget* form) {
    std::vector<QPointer<QWidget>> boxes;
    const auto insideGrid = [form](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
            if (qobject_cast<const SpreadGrid*>(p)) return true;
        return false;
    };
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->window() != form->window() || !shownOnItsPage(w, form) || insideGrid(w)) continue;
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (line->isReadOnly() || qobject_cast<QComboBox*>(line->parentWidget())) continue;
        } else if (auto* notes = qobject_cast<QPlainTextEdit*>(w)) {
            if (notes->isReadOnly()) continue;
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            if (!list->isEditable()) continue;
        } else {
            continue;
        }
        boxes.emplace_back(w);
    }
    return boxes;
}

// The box of the screen by its name, found again.
QWidget* boxNamed(QWidget* form, const QString& name) {
    for (const QPointer<QWidget>& b : boxesOf(form))
        if (b && b->objectName() == name) return b;
    return nullptr;
}

QString kindName(BoxKind kind) {
    switch (kind) {
    case BoxKind::Text: return QStringLiteral("text");
    case BoxKind::Number: return QStringLiteral("number");
    case BoxKind::Date: return QStringLiteral("date");
    }
    return {};
}

// What the box shows.
QString shownText(QWidget* box) {
    if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) return notes->toPlainText();
    if (auto* date = qobject_cast<DateBox*>(box)) return date->maskedText();
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    return {};
}

// ----------------------------------------------------------------------------- the store

// What the meet and the settings hold: every table's rows (the write marks aside) and
// every file of the program and meet folders but the meets themselves and the logs.
struct Store {
    std::map<QString, std::map<qint64, QVariantList>> tables;
    std::map<QString, QByteArray> files;
};

QStringList tableNames() {
    QStringList names;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) names << rs.value(QStringLiteral("name")).toString();
    names.removeAll(QStringLiteral("ACCESS_TABLE"));
    return names;
}

QStringList folders() {
    QStringList all{gsAppPath};
    const QString meetFolder = QFileInfo(gdbMain.Name()).absolutePath();
    if (!all.contains(meetFolder)) all << meetFolder;
    if (!gsDbPath.isEmpty() && !all.contains(gsDbPath)) all << gsDbPath;
    return all;
}

bool isWatchedFile(const QFileInfo& file) {
    const QString suffix = file.suffix().toLower();
    return suffix != QStringLiteral("mdb") && suffix != QStringLiteral("lock") && suffix != QStringLiteral("log") &&
           !file.absoluteFilePath().contains(QStringLiteral("/Log/")) && !file.fileName().startsWith(u'.');
}

Store snapshot() {
    Store s;
    for (const QString& table : tableNames()) {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT rowid AS rid__, * FROM \"%1\"").arg(table), dbOpenSnapshot);
        auto& rows = s.tables[table];
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList values = rs.rowValues();
            const qint64 rowid = values.takeFirst().toLongLong();
            rows[rowid] = values;
        }
    }
    for (const QString& folder : folders()) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (!isWatchedFile(file)) continue;
            QFile f(file.absoluteFilePath());
            if (f.open(QIODevice::ReadOnly)) s.files[file.absoluteFilePath()] = f.readAll();
        }
    }
    return s;
}

QStringList differences(const Store& before, const Store& after) {
    QStringList out;
    for (const auto& [table, rows] : after.tables) {
        const auto was = before.tables.find(table);
        if (was == before.tables.end() || was->second != rows) out << QStringLiteral("table %1").arg(table);
    }
    for (const auto& [path, bytes] : after.files) {
        const auto was = before.files.find(path);
        if (was == before.files.end() || was->second != bytes) out << QStringLiteral("file %1").arg(path);
    }
    for (const auto& [path, bytes] : before.files)
        if (!after.files.count(path)) out << QStringLiteral("file %1 (gone)").arg(path);
    return out;
}

// Where a text typed into a box was stored: a column of a row, or a comma-separated field
// of a line of a file (a field between double quotes without them). A field is found by
// its number, so that another field of the line written longer or shorter moves nothing.
struct Place {
    QString table, column;
    qint64 rowid = 0;
    QString file;
    int line = 0;
    int field = 0;  // of the line's comma-separated fields
    QString describe() const {
        return file.isEmpty() ? QStringLiteral("%1.%2 of row %3").arg(table, column).arg(rowid)
                              : QStringLiteral("%1, line %2").arg(file).arg(line + 1);
    }
};

QStringList linesOf(const QByteArray& bytes) {
    return cp932::decode(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

std::optional<Place> whereStored(const Store& before, const Store& after, const QString& marker) {
    for (const auto& [table, rows] : after.tables) {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM \"%1\" WHERE 0 = 1").arg(table), dbOpenSnapshot);
        for (const auto& [rowid, values] : rows) {
            for (int i = 0; i < values.size(); ++i) {
                if (values[i].typeId() != QMetaType::QString || !values[i].toString().contains(marker)) continue;
                const auto was = before.tables.find(table);
                const bool wasThere = was != before.tables.end() && was->second.count(rowid) &&
                                      was->second.at(rowid).value(i).toString().contains(marker);
                if (!wasThere) return Place{table, rs.Fields(i).Name(), rowid};
            }
        }
    }
    for (const auto& [path, bytes] : after.files) {
        const QStringList lines = linesOf(bytes);
        for (int l = 0; l < lines.size(); ++l) {
            const qsizetype at = lines[l].indexOf(marker);
            if (at < 0) continue;
            Place p;
            p.file = path;
            p.line = l;
            p.field = int(lines[l].left(at).count(u','));
            return p;
        }
    }
    return std::nullopt;
}

QString readAt(const Place& p) {
    if (p.file.isEmpty()) {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE rowid = ?").arg(p.column, p.table),
                                             QVariantList{p.rowid}, dbOpenSnapshot);
        return rs.Eof() ? QStringLiteral("(row gone)") : rs.Fields(0).Value().toString();
    }
    QFile f(p.file);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(file gone)");
    QString field = linesOf(f.readAll()).value(p.line).split(u',').value(p.field);
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"')) field = field.mid(1, field.size() - 2);
    return field;
}

void putAt(const Place& p, const QString& text) {
    if (p.file.isEmpty()) {
        gdbMain.Execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?").arg(p.table, p.column), {text, p.rowid});
        return;
    }
    QFile f(p.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const QString ending = bytes.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = linesOf(bytes);
    QStringList fields = lines[p.line].split(u',');
    fields[p.field] = fields[p.field].startsWith(u'"') ? u'"' + text + u'"' : text;
    lines[p.line] = fields.join(u',');
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(cp932::encode(lines.join(ending)));
}

// The longest text a column takes, in characters (0: any).
int columnSize(const Place& p) {
    if (!p.file.isEmpty()) return 0;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE 0 = 1").arg(p.column, p.table),
                                         dbOpenSnapshot);
    return rs.Fields(0).Size();
}

// ----------------------------------------------------------------------------- the answers

// Answers every message as the operator who goes on (EveryScreenCases).
using Answers = GoingOnAnswers;

// ----------------------------------------------------------------------------- the test

class EveryBoxTest : public EveryScreenTest {
protected:
    void SetUp() override {
        EveryScreenTest::SetUp();
        answers = std::make_unique<Answers>();
    }
    void TearDown() override {
        answers.reset();
        EveryScreenTest::TearDown();
    }

    QWidget* openScreen(const ScreenCase& c) {
        QWidget* form = open(c);
        QApplication::processEvents();
        if (form) {
            form->window()->activateWindow();
            if (!QTest::qWaitForWindowActive(form->window())) return form;
            if (const auto key = keyShowingStored().find(c.form); key != keyShowingStored().end() && reopened)
                pressKey(form, key->second);
            if (const auto choice = choiceEnablingBoxes().find(c.form); choice != choiceEnablingBoxes().end())
                if (auto* button = form->findChild<QAbstractButton*>(choice->second)) {
                    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
                    QApplication::processEvents();
                }
            if (const auto value = valuesTypedBeforeSaving().find(c.form); value != valuesTypedBeforeSaving().end())
                if (auto* box = form->findChild<QLineEdit*>(value->second.first)) {
                    focus(box, form);
                    enter(box, value->second.second, false);
                    QTest::keyClick(box, Qt::Key_Tab);
                    QApplication::processEvents();
                }
        }
        answers->said.clear();
        return form;
    }

    // Closes the screen without saving what it holds.
    void closeWithoutSaving(QWidget* form) {
        answers->declining = true;
        if (QWidget* w = form) closeScreen(w);
        QApplication::processEvents();
        answers->declining = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Tries each box named on the screen as it opens: `tryBox` on the box, then the screen
    // closed without saving and opened again for the next. A box gone is a fault.
    void eachBoxAfresh(const ScreenCase& c, QWidget*& form, const QStringList& names, QStringList& faults,
                       const std::function<void(QWidget* form, QWidget* box)>& tryBox) {
        for (const QString& boxName : names) {
            if (QWidget* box = boxNamed(form, boxName)) tryBox(form, box);
            else faults << c.form + u'/' + boxName + QStringLiteral(": not found again");
            closeWithoutSaving(form);
            form = openScreen(c);
            if (!form) {
                faults << c.form + QStringLiteral(" did not open again");
                return;
            }
        }
    }

    void focus(QWidget* box, QWidget* form) {
        bringForward(box, form);
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Replaces what the box holds, typed or pasted.
    void enter(QWidget* box, const QString& text, bool paste) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) notes->selectAll();
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, text);
        }
    }

    void pressKey(QWidget* form, int key) {
        QTest::keyClick(form->window()->windowHandle(), Qt::Key(key));
        QApplication::processEvents();
    }

    // The screen's save: the key its 保存 button names, else a click on it, else none.
    bool save(QWidget* form) { return saveScreen(form); }

    // The ways a box is left or the screen asked to act: Tab, each key the screen names,
    // a click on each button it shows, its close.
    struct Ending {
        QString name;
        std::function<void()> act;
    };
    std::vector<Ending> endings(QWidget* form) {
        std::vector<Ending> all;
        all.push_back({QStringLiteral("Tab"), [] {
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                           QApplication::processEvents();
                       }});
        for (int key : namedKeys(form))
            all.push_back({QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1), [this, form, key] { pressKey(form, key); }});
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            if (b->window() != form->window() || !b->isVisible() || !b->isEnabled()) continue;
            QPointer<QAbstractButton> button(b);
            all.push_back({QStringLiteral("a click on \"%1\" (%2)").arg(b->text(), b->objectName()), [button] {
                               if (!button) return;
                               QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
                               QApplication::processEvents();
                           }});
        }
        all.push_back({QStringLiteral("closing"), [form] {
                           closeScreen(form);
                           QApplication::processEvents();
                       }});
        return all;
    }

    void tryNumberBox(QWidget* form, QWidget* box, QStringList& faults);
    void tryTextBox(const ScreenCase& c, QWidget*& form, QString name, QStringList& faults);
    void tryDateBox(QWidget* form, QWidget* box, QStringList& faults);

    std::unique_ptr<Answers> answers;
    ScriptedFileDialogs dialogs;
    bool reopened = false;  // the screen opened again on what a save stored
};

// A number box's refusal, as `how` ended it: one message said, the box showing the number it
// held (with or without the blanks that right-align it: a screen may trim them as the box
// takes the focus) with the focus, and nothing stored since `before`. A menu left open goes.
void refusalFaults(const QString& how, QWidget* box, const QString& held, const Store& before, const QStringList& said,
                   QStringList& faults) {
    if (said.size() != 1)
        faults << how + QStringLiteral(": said %1").arg(said.isEmpty() ? QStringLiteral("nothing") : said.join(u'|'));
    if (shownText(box).trimmed() != held.trimmed())
        faults << how + QStringLiteral(": the box shows \"%1\"").arg(shownText(box));
    if (QApplication::focusWidget() != box)
        faults << how + QStringLiteral(": the focus is on %1").arg(QApplication::focusWidget()
                                                                      ? QApplication::focusWidget()->objectName()
                                                                      : QStringLiteral("nothing"));
    const QStringList changed = differences(before, snapshot());
    if (!changed.isEmpty()) faults << how + QStringLiteral(": stored ") + changed.join(QStringLiteral(", "));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

void EveryBoxTest::tryNumberBox(QWidget* form, QWidget* box, QStringList& faults) {
    const QString name = boxKey(form, box);
    const QString held = shownText(box);
    const Store before = snapshot();
    const struct {
        QString text;
        bool paste;
    } typos[] = {{QStringLiteral("abc"), false}, {QStringLiteral("1x"), false}, {QStringLiteral("abc"), true}};
    int n = 0;
    for (const Ending& ending : endings(form)) {
        const auto& typo = typos[n++ % 3];
        const QString how = QStringLiteral("%1: \"%2\"%3, then %4")
                                .arg(name, typo.text, typo.paste ? QStringLiteral(" pasted") : QString(), ending.name);
        QPointer<QWidget> alive(box);
        focus(box, form);
        if (QApplication::focusWidget() != box) {
            faults << how + QStringLiteral(": the box does not take the focus");
            return;
        }
        answers->said.clear();
        enter(box, typo.text, typo.paste);
        if (shownText(box) == held) continue;  // keys the box does not take change nothing: nothing to refuse
        // A box that refuses a letter as it comes, aloud, holds no typo to be left with: what
        // it took of the digits is a number like any other.
        if (madeOfNumberCharacters(shownText(box))) {
            if (answers->said.isEmpty()) faults << how + QStringLiteral(": the letters went without a word");
            if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(held);
            continue;
        }
        // A box of a few characters holds the start of what was typed: tried as typed.
        if (shownText(box).isEmpty() || !typo.text.startsWith(shownText(box))) {
            faults << how + QStringLiteral(": the box shows \"%1\"").arg(shownText(box));
            continue;
        }
        answers->said.clear();
        ending.act();
        if (!alive || !form->isVisible()) {
            faults << how + QStringLiteral(": the screen closed");
            return;
        }
        refusalFaults(how, box, held, before, answers->said, faults);
    }
}

void EveryBoxTest::tryDateBox(QWidget* form, QWidget* box, QStringList& faults) {
    const QString name = boxKey(form, box);
    auto* date = qobject_cast<DateBox*>(box);
    const QString held = date->maskedText();
    // The date the box held, back at the end: a date its screen refuses keeps the screen
    // from closing.
    const auto restore = qScopeGuard([date, held] { date->setDate(held); });
    const Store before = snapshot();
    focus(box, form);
    for (const bool paste : {false, true}) {
        enter(box, QStringLiteral("abc"), paste);
        if (date->maskedText() != held)
            faults << QStringLiteral("%1: \"abc\"%2 over %3 shows \"%4\"")
                          .arg(name, paste ? QStringLiteral(" pasted") : QString(), held, date->maskedText());
    }
    answers->said.clear();
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    if (!answers->said.isEmpty()) faults << name + QStringLiteral(": the date left alone is refused: ") + answers->said.join(u'|');

    focus(box, form);
    enter(box, QStringLiteral("20110230"), false);
    answers->said.clear();
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    if (!answers->said.isEmpty() && QApplication::focusWidget() != box)
        faults << name + QStringLiteral(": a refused date lets the focus go");
    if (date->maskedText() != QStringLiteral("2011/02/30"))
        faults << name + QStringLiteral(": a refused date shows \"%1\"").arg(date->maskedText());
    answers->said.clear();
    if (!save(form)) return;
    if (answers->said.isEmpty()) faults << name + QStringLiteral(": 2011/02/30 saved without a word");
    if (date->maskedText() != QStringLiteral("2011/02/30"))
        faults << name + QStringLiteral(": after the save, a refused date shows \"%1\"").arg(date->maskedText());
    const QStringList changed = differences(before, snapshot());
    if (!changed.isEmpty()) faults << name + QStringLiteral(": 2011/02/30 stored ") + changed.join(QStringLiteral(", "));
    // The date it held typed again: a refused date would keep the screen from closing.
    focus(box, form);
    QTest::keyClick(box, Qt::Key_Delete);
    QString digits = held;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (!digits.isEmpty()) enter(box, digits, false);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

// A text box: typed text found where stored; then a longer stored text there survives a
// save of another field, and an edit near its end is stored as typed.
void EveryBoxTest::tryTextBox(const ScreenCase& c, QWidget*& form, QString boxName, QStringList& faults) {
    const auto find = [&]() -> QWidget* {
        for (const QPointer<QWidget>& b : boxesOf(form))
            if (b && b->objectName() == boxName) return b;
        return nullptr;
    };
    QWidget* box = find();
    const QString name = boxKey(form, box);
    const QString marker = QStringLiteral("Zq7");
    const Store before = snapshot();
    focus(box, form);
    enter(box, marker, false);
    answers->said.clear();
    if (!save(form)) {
        faults << name + QStringLiteral(": the screen has no 保存 to store it");
        return;
    }
    const std::optional<Place> place = whereStored(before, snapshot(), marker);
    if (!place) {
        faults << name + QStringLiteral(": the text typed was not stored (%1)").arg(answers->said.join(u'|'));
        return;
    }
    const int limit = qobject_cast<TextBox*>(box)    ? qobject_cast<TextBox*>(box)->maxBytes()
                      : qobject_cast<NotesBox*>(box) ? qobject_cast<NotesBox*>(box)->maxBytes()
                                                     : 0;
    if (limit <= 0) return;  // a box without a limit holds any stored text
    int chars = limit / 2 + 3;
    if (const int size = columnSize(*place); size > 0) chars = std::min(chars, size);
    if (chars * 2 <= limit) return;  // the column holds no text longer than the box takes
    QString longText;
    for (int i = 0; i < chars; ++i) longText += QChar(u'あ' + i % 40);

    // The screen opened again on what is stored (`meanwhile` done while it is closed): false
    // when the box is not found again. A box not showing the long text is `fault`.
    const auto openAgain = [&](const std::function<void()>& meanwhile, const QString& fault) {
        closeWithoutSaving(form);
        meanwhile();
        reopened = true;
        form = openScreen(c);
        reopened = false;
        box = form ? find() : nullptr;
        if (!box) {
            faults << name + QStringLiteral(": not found again");
            return false;
        }
        if (shownText(box).trimmed() != longText) faults << name + fault.arg(shownText(box));
        return true;
    };
    if (!openAgain([&] { putAt(*place, longText); },
                   QStringLiteral(": a stored text of %1 bytes shows as \"%2\"").arg(chars * 2)))
        return;

    // Another field of the screen changed and saved: the long text stays as stored.
    for (const QPointer<QWidget>& other : boxesOf(form)) {
        StoredBox* stored = other ? storedBox(other) : nullptr;
        if (!stored || other == box || stored->boxKind() != BoxKind::Text || untriedBoxes().count(boxKey(form, other)) ||
            fillingBoxes().count(boxKey(form, other)))
            continue;
        focus(other, form);
        enter(other, QStringLiteral("Yq"), false);
        break;
    }
    focus(box, form);
    QTest::keyClick(box, Qt::Key_Tab);
    answers->said.clear();
    save(form);
    if (readAt(*place) != longText)
        faults << name + QStringLiteral(": a save of another field stored \"%1\" in %2 over \"%3\"")
                             .arg(readAt(*place), place->describe(), longText);

    // An edit near its end: stored as typed, never cut to the box's bytes. The screen
    // opened again, as a save may have moved it on (to the next swimmer, say).
    if (!openAgain([] {}, QStringLiteral(": opened again after the save, shows \"%1\""))) return;
    focus(box, form);
    QString edited = longText;
    edited[edited.size() - 2] = u'ア';
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->deselect();
        line->setCursorPosition(int(longText.size()) - 1);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = notes->textCursor();
        cursor.setPosition(int(longText.size()) - 1);
        notes->setTextCursor(cursor);
    }
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("ア"), {});
    if (shownText(box) != edited) faults << name + QStringLiteral(": the edit shows \"%1\"").arg(shownText(box));
    QTest::keyClick(box, Qt::Key_Tab);
    answers->said.clear();
    save(form);
    const QString stored = readAt(*place);
    if (stored.trimmed() != edited)
        faults << name + QStringLiteral(": an edit near its end was stored as \"%1\" (%2)").arg(stored, answers->said.join(u'|'));
}

}  // namespace

TEST_P(EveryBoxTest, EveryBoxKeepsItsValue) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QStringList faults;
    QStringList tried;
    std::vector<std::pair<QString, BoxKind>> stored;
    for (const QPointer<QWidget>& box : boxesOf(form)) {
        const QString key = boxKey(form, box);
        if (box->objectName().isEmpty()) {
            QStringList parents;
            for (QWidget* p = box->parentWidget(); p && p != form; p = p->parentWidget())
                parents.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
            faults << QStringLiteral("a %1 box without a name, in %2, showing \"%3\"")
                          .arg(QString::fromLatin1(box->metaObject()->className()), parents.join(u'/'), shownText(box));
            continue;
        }
        if (StoredBox* s = storedBox(box)) {
            if (unstoredBoxes().count(key)) faults << key + QStringLiteral(": a stored box named as storing nothing");
            stored.emplace_back(box->objectName(), s->boxKind());
            continue;
        }
        if (!unstoredBoxes().count(key))
            faults << key + QStringLiteral(": a %1, none of the platform's text, number and date boxes")
                                .arg(QString::fromLatin1(box->metaObject()->className()));
    }
    for (const auto& [boxName, kind] : stored) {
        const QString key = c.form + u'/' + boxName;
        if (untriedBoxes().count(key)) continue;
        QWidget* box = nullptr;
        for (const QPointer<QWidget>& b : boxesOf(form))
            if (b && b->objectName() == boxName) box = b;
        if (!box || !box->isEnabled()) continue;  // enabled only when its screen needs it
        tried << boxName;
        if (kind == BoxKind::Number) tryNumberBox(form, box, faults);
        else if (kind == BoxKind::Date) tryDateBox(form, box, faults);
        else tryTextBox(c, form, boxName, faults);
        // Each box from the screen as it opens.
        closeWithoutSaving(form);
        form = openScreen(c);
        ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open again";
    }
    if (const auto named = boxesToTry().find(c.form); named != boxesToTry().end())
        for (const QString& box : named->second)
            if (!tried.contains(box)) faults << c.form + u'/' + box + QStringLiteral(": not tried");
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryBoxTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });

// ----------------------------------------------------------------------------- the other roads
// Every box again, by the roads besides typing and Ctrl+V by which a text comes into a box:
// Shift+Insert, the box's menu's 貼り付け, and a drop (while another box has the cursor);
// Enter; and full-width digits typed into a number box.
// - a number box: letters by each road are refused as typed ones are, with one message,
//   the box showing the value it held with the focus, and nothing stored, whether Enter or
//   the screen's save ends them; the value it held typed in full-width digits is taken;
// - a date box: letters by each road keep the date, and Enter says nothing about it;
// - a text box: a text by each road is in the box, which has the focus.
// Then the boxes named as storing nothing: a text typed into one is stored nowhere by a save.
// And a box hidden on a screen is a platform box too, or named with what it is for.

namespace {

// Hidden boxes that take no typing and store nothing, by screen and name: what each is for.
const std::map<QString, QString>& hiddenHelperBoxes() {
    static const std::map<QString, QString> all = {
        {"frmMasSensyuKo/sText", "takes the input method's reading of a name, for the reading boxes"},
        {"frmMasSensyu/txtWork", "takes the input method's reading of a name, for the grid's reading cells"},
        {"frmSetClass/txtWork", "takes the input method's reading of a name, for the grid's reading cells"},
        {"frmMasDantai/txtWork", "takes the input method's reading of a name, for the grid's reading cells"},
        {"frmMasShozoku/txtWork", "takes the input method's reading of a name, for the grid's reading cells"},
        {"frmMasTeam/txtWork", "takes the input method's reading of a name, for the grid's reading cells"},
    };
    return all;
}

enum class Road { ShiftInsert, MenuPaste, Drop };

QString roadName(Road road) {
    switch (road) {
    case Road::ShiftInsert: return QStringLiteral("Shift+Insert");
    case Road::MenuPaste: return QStringLiteral("the menu's paste");
    case Road::Drop: return QStringLiteral("a drop");
    }
    return {};
}

// The value's digits, signs and point in their full-width forms, as an input method types them.
QString fullWidth(const QString& text) {
    QString wide;
    for (const QChar c : text.trimmed()) {
        if (c >= u'0' && c <= u'9') wide += QChar(u'０' + (c.unicode() - u'0'));
        else if (c == u'.') wide += QChar(u'．');
        else if (c == u'-') wide += QChar(u'－');
        else wide += c;
    }
    return wide;
}

class EveryBoxRoadsTest : public EveryBoxTest {
protected:
    // Puts `text` into the box by the road: a paste replaces what the box holds; a drop
    // is let go at the box's end while another box (or the screen) has the cursor, into the
    // box emptied first when `emptied`.
    void put(QWidget* form, QWidget* box, const QString& text, Road road, bool emptied = false) {
        QGuiApplication::clipboard()->setText(text);
        if (road == Road::Drop) {
            QWidget* elsewhere = form;
            for (const QPointer<QWidget>& other : boxesOf(form))
                if (other && other != box && other->isEnabled() && storedBox(other)) elsewhere = other;
            focus(elsewhere, form);
            bringForward(box, form);
            if (auto* line = qobject_cast<QLineEdit*>(box); line && emptied) line->clear();
            else if (auto* notes = qobject_cast<QPlainTextEdit*>(box); notes && emptied) notes->clear();
            dropText(box, text, QPoint(box->width() - 4, box->height() / 2));
            return;
        }
        focus(box, form);
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) notes->selectAll();
        if (road == Road::ShiftInsert) {
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(box, &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            // Its 貼り付け, known by its name, or by its text where the toolkit names none.
            for (QAction* a : menu->actions())
                if (a->objectName() == QStringLiteral("edit-paste") ||
                    QString(a->text()).remove(u'&').startsWith(QLineEdit::tr("&Paste").remove(u'&')))
                    a->trigger();
            menu->close();
            // The screen's window takes the keys back as the menu goes.
            form->window()->activateWindow();
            QTest::qWaitForWindowActive(form->window());
        }
        QApplication::processEvents();
    }

    void numberRoads(QWidget* form, QWidget* box, QStringList& faults);
    void fullWidthDigits(QWidget* form, QWidget* box, QStringList& faults);
    void dateRoads(QWidget* form, QWidget* box, QStringList& faults);
    void textRoads(QWidget* form, QWidget* box, QStringList& faults);
};

void EveryBoxRoadsTest::numberRoads(QWidget* form, QWidget* box, QStringList& faults) {
    const QString name = boxKey(form, box);
    const QString held = shownText(box);
    const Store before = snapshot();
    for (const Road road : {Road::ShiftInsert, Road::MenuPaste, Road::Drop}) {
        const QString how = QStringLiteral("%1: \"abc\" by %2").arg(name, roadName(road));
        answers->said.clear();
        put(form, box, QStringLiteral("abc"), road);
        // A full box takes nothing: nothing to refuse (its number shown with or without the
        // blanks that right-align it: a screen may trim them as the box takes the focus).
        if (shownText(box).trimmed() == held.trimmed()) continue;
        if (!readTypedNumber(shownText(box)).unreadable()) {
            faults << how + QStringLiteral(": the box shows \"%1\"").arg(shownText(box));
            continue;
        }
        if (QApplication::focusWidget() != box) faults << how + QStringLiteral(": the box has not the focus");
        // Enter: refused, or left in the box for the save to refuse.
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        if (answers->said.isEmpty() && (!save(form) || answers->said.isEmpty()) && QApplication::focusWidget()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        refusalFaults(how, box, held, before, answers->said, faults);
    }
}

void EveryBoxRoadsTest::fullWidthDigits(QWidget* form, QWidget* box, QStringList& faults) {
    const QString name = boxKey(form, box);
    const QString held = shownText(box);
    auto* number = qobject_cast<NumberBox*>(box);
    if (!number || number->number().kind != TypedNumber::Kind::Number) return;  // no number to type again
    const QString wide = fullWidth(held);
    focus(box, form);
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
    answers->said.clear();
    typeText(box, wide);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    if (!answers->said.isEmpty())
        faults << name + QStringLiteral(": \"%1\" typed is refused: %2").arg(wide, answers->said.join(u'|'));
    else if (number->number().value != readTypedNumber(held).value)
        faults << name + QStringLiteral(": \"%1\" typed shows \"%2\"").arg(wide, shownText(box));
}

void EveryBoxRoadsTest::dateRoads(QWidget* form, QWidget* box, QStringList& faults) {
    const QString name = boxKey(form, box);
    auto* date = qobject_cast<DateBox*>(box);
    const QString held = date->maskedText();
    const auto restore = qScopeGuard([date, held] { date->setDate(held); });
    for (const Road road : {Road::ShiftInsert, Road::MenuPaste, Road::Drop}) {
        put(form, box, QStringLiteral("abc"), road);
        if (date->maskedText() != held)
            faults << QStringLiteral("%1: \"abc\" by %2 over %3 shows \"%4\"").arg(name, roadName(road), held, date->maskedText());
    }
    focus(box, form);
    answers->said.clear();
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    if (!answers->said.isEmpty()) faults << name + QStringLiteral(": Enter on the date left alone said ") + answers->said.join(u'|');
    if (date->maskedText() != held) faults << name + QStringLiteral(": after Enter shows \"%1\"").arg(date->maskedText());
}

void EveryBoxRoadsTest::textRoads(QWidget* form, QWidget* box, QStringList& faults) {
    const QString name = boxKey(form, box);
    // As much of the marker as the box lets one type.
    const int room = qobject_cast<TextBox*>(box)    ? qobject_cast<TextBox*>(box)->maxBytes()
                     : qobject_cast<NotesBox*>(box) ? qobject_cast<NotesBox*>(box)->maxBytes()
                                                    : 0;
    int n = 0;
    for (const Road road : {Road::ShiftInsert, Road::MenuPaste, Road::Drop}) {
        // Each road its own text, told apart from what the road before put there.
        const QString marker = QStringLiteral("Zq%1").arg(7 + n++).left(room > 0 ? room : 3);
        // A drop goes in beside what the box holds: into the box emptied, so that it fits.
        put(form, box, marker, road, true);
        const QString shown = shownText(box);
        if (shown != marker) faults << QStringLiteral("%1: \"%2\" by %3 shows \"%4\"").arg(name, marker, roadName(road), shown);
        if (QApplication::focusWidget() != box)
            faults << QStringLiteral("%1: \"%2\" by %3 leaves the focus on %4")
                          .arg(name, marker, roadName(road),
                               QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"));
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
}

}  // namespace

TEST_P(EveryBoxRoadsTest, EveryBoxTakesWhatComesByTheOtherRoadsAsTypedText) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QStringList faults;
    std::vector<std::pair<QString, BoxKind>> stored;
    for (const QPointer<QWidget>& box : boxesOf(form))
        if (StoredBox* s = storedBox(box); s && !untriedBoxes().count(boxKey(form, box)))
            stored.emplace_back(box->objectName(), s->boxKind());
    for (const auto& [boxName, kind] : stored) {
        for (const bool digits : {false, true}) {
            if (digits && kind != BoxKind::Number) continue;
            QWidget* box = nullptr;
            for (const QPointer<QWidget>& b : boxesOf(form))
                if (b && b->objectName() == boxName) box = b;
            if (!box || !box->isEnabled()) continue;  // enabled only when its screen needs it
            if (digits) fullWidthDigits(form, box, faults);
            else if (kind == BoxKind::Number) numberRoads(form, box, faults);
            else if (kind == BoxKind::Date) dateRoads(form, box, faults);
            else textRoads(form, box, faults);
            // Each from the screen as it opens.
            closeWithoutSaving(form);
            form = openScreen(c);
            ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open again";
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// A text typed into a box named as storing nothing is stored nowhere by the screen's save.
TEST_P(EveryBoxRoadsTest, ABoxNamedAsStoringNothingStoresNothing) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QStringList faults;
    QStringList names;
    for (const QPointer<QWidget>& box : boxesOf(form))
        if (unstoredBoxes().count(boxKey(form, box))) names << box->objectName();
    const QString marker = QStringLiteral("Zq7");
    for (const QString& boxName : names) {
        QWidget* box = nullptr;
        for (const QPointer<QWidget>& b : boxesOf(form))
            if (b && b->objectName() == boxName) box = b;
        if (!box || !box->isEnabled()) continue;
        QWidget* typed = box;
        if (auto* list = qobject_cast<QComboBox*>(box)) typed = list->lineEdit();
        const Store before = snapshot();
        focus(typed, form);
        enter(typed, marker, false);
        QTest::keyClick(typed, Qt::Key_Tab);
        QApplication::processEvents();
        if (!save(form)) break;  // nothing on the screen saves
        if (const std::optional<Place> place = whereStored(before, snapshot(), marker))
            faults << boxKey(form, box) + QStringLiteral(": a text typed into it was stored in ") + place->describe();
        closeWithoutSaving(form);
        form = openScreen(c);
        ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open again";
    }
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// A box hidden on a screen (a setting saved back as read, say) is one of the platform's
// boxes as a shown one is, or is named with what it is for.
TEST_P(EveryBoxRoadsTest, AHiddenBoxIsAPlatformBoxOrNamed) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QStringList faults;
    for (QLineEdit* line : form->findChildren<QLineEdit*>()) {
        if (line->window() != form->window() || shownOnItsPage(line, form) || line->isReadOnly() ||
            qobject_cast<QComboBox*>(line->parentWidget()))
            continue;
        bool inGrid = false;
        for (const QWidget* p = line->parentWidget(); p && p != form; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<const SpreadGrid*>(p);
        const QString key = boxKey(form, line);
        if (inGrid || storedBox(line) || unstoredBoxes().count(key) || hiddenHelperBoxes().count(key)) continue;
        faults << key + QStringLiteral(": a hidden QLineEdit, none of the platform's boxes");
    }
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryBoxRoadsTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });

// ----------------------------------------------------------------------------- full boxes

// Every text box of every screen filled to its room, then tried as the operator goes on
// typing: a key typed into its middle, a full-width key at its start, a paste into its
// middle and a paste of 5,000 characters over it are each refused with one
// "入力範囲外です。", the box showing what it held with the cursor where it was; the save
// then stores the full text whole.
namespace {

const QString kOutOfRoom = QStringLiteral("入力範囲外です。");

// The room of a text box: the bytes one may type there now (0: no limit).
int roomOf(QWidget* box) {
    if (auto* text = qobject_cast<TextBox*>(box)) return text->maxBytes() > 0 ? text->roomBytes() : 0;
    if (auto* notes = qobject_cast<NotesBox*>(box)) return notes->maxBytes() > 0 ? notes->roomBytes() : 0;
    return 0;
}

int cursorOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->cursorPosition();
    if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) return notes->textCursor().position();
    return -1;
}

bool hasSelection(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->hasSelectedText();
    if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) return notes->textCursor().hasSelection();
    return false;
}

void putCursor(QWidget* box, int at) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->deselect();
        line->setCursorPosition(at);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = notes->textCursor();
        cursor.setPosition(at);
        notes->setTextCursor(cursor);
    }
}

class EveryFullBoxTest : public EveryBoxTest {
protected:
    void tryFullBox(QWidget* form, QWidget* box, QStringList& faults);
};

void EveryFullBoxTest::tryFullBox(QWidget* form, QWidget* box, QStringList& faults) {
    const QString name = boxKey(form, box);
    const int room = roomOf(box);
    // A text that fills the box, found again where it is stored by its start.
    const QString marker = QStringLiteral("Zq7");
    const QString full = room > int(marker.size()) ? marker + QString(room - int(marker.size()), u'w') : QString(room, u'w');
    const Store before = snapshot();
    focus(box, form);
    enter(box, full, true);
    if (shownText(box) != full) {
        faults << name + QStringLiteral(": a text of its %1 bytes pasted shows \"%2\" (%3)")
                             .arg(room)
                             .arg(shownText(box), answers->said.join(u'|'));
        return;
    }
    const struct {
        const char* what;
        int at;
        QString entered;
        bool paste;
    } tries[] = {
        {"a key typed into its middle", int(full.size()) / 2, QStringLiteral("X"), false},
        {"a full-width key typed at its start", 0, QStringLiteral("ア"), false},
        {"a paste into its middle", int(full.size()) / 2, QStringLiteral("長い"), true},
        {"a paste of 5,000 characters at its end", int(full.size()), QString(5000, u'z'), true},
    };
    for (const auto& t : tries) {
        const QString how = name + QStringLiteral(", full: ") + QString::fromUtf8(t.what);
        putCursor(box, t.at);
        answers->said.clear();
        if (t.paste) {
            QGuiApplication::clipboard()->setText(t.entered);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(box, t.entered);
        }
        if (shownText(box) != full) faults << how + QStringLiteral(": the box shows \"%1\"").arg(shownText(box));
        if (cursorOf(box) != t.at) faults << how + QStringLiteral(": the cursor moved from %1 to %2").arg(t.at).arg(cursorOf(box));
        if (answers->said != QStringList{kOutOfRoom})
            faults << how + QStringLiteral(": said %1").arg(answers->said.isEmpty() ? QStringLiteral("nothing")
                                                                                     : answers->said.join(u'|'));
    }
    // Said by a real box, which takes the keys: once it is answered the box is not entered
    // anew (nothing selected, nothing trimmed), so the key typed next cannot replace it.
    {
        const QString how = name + QStringLiteral(", full, after a real box");
        const int at = int(full.size()) / 2;
        putCursor(box, at);
        RealMsgBoxes real;
        typeText(box, QStringLiteral("X"));
        real.waitForAnswers(1);
        if (real.texts() != QStringList{kOutOfRoom}) faults << how + QStringLiteral(": said %1").arg(real.texts().join(u'|'));
        if (QApplication::focusWidget() != box) faults << how + QStringLiteral(": the box lost the keys");
        if (hasSelection(box)) faults << how + QStringLiteral(": its text is selected");
        if (shownText(box) != full) faults << how + QStringLiteral(": the box shows \"%1\"").arg(shownText(box));
        if (cursorOf(box) != at) faults << how + QStringLiteral(": the cursor moved from %1 to %2").arg(at).arg(cursorOf(box));
    }
    // What it held is stored whole.
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    answers->said.clear();
    if (!save(form) || full.size() <= marker.size()) return;
    const std::optional<Place> place = whereStored(before, snapshot(), marker);
    if (!place) faults << name + QStringLiteral(": the full text was not stored (%1)").arg(answers->said.join(u'|'));
    else if (readAt(*place).trimmed() != full)
        faults << name + QStringLiteral(": the full text was stored as \"%1\"").arg(readAt(*place));
}

}  // namespace

TEST_P(EveryFullBoxTest, AFullTextBoxTakesNothingMoreAndSaysSo) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QStringList names;
    for (const QPointer<QWidget>& box : boxesOf(form)) {
        StoredBox* stored = box ? storedBox(box) : nullptr;
        if (stored && stored->boxKind() == BoxKind::Text && box->isEnabled() && roomOf(box) > 0 &&
            !untriedBoxes().count(boxKey(form, box)))
            names << box->objectName();
    }
    if (names.isEmpty()) GTEST_SKIP() << "no text box with a limit";
    QStringList faults;
    eachBoxAfresh(c, form, names, faults, [&](QWidget* screen, QWidget* box) { tryFullBox(screen, box, faults); });
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryFullBoxTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });

// ----------------------------------------------------------------------------- full boxes, by the other roads

// Every box that takes a number with a room (a number box, a box that chooses an event, a
// heat, a swimmer, a place) filled to its room with digits, then tried as the operator goes
// on: a key typed into its middle, a full-width digit at its start, a paste into its
// middle, Shift+Insert of 5,000 digits at its end, an input method's digit and the box
// menu's paste are each refused with one "入力範囲外です。", the box showing what it held
// with the cursor where it was: never cut to what fits. Every number box has its room, or
// is named as taking any length. No box of a screen keeps Qt's
// maximum length, which cuts without a word. And a text dragged from a remark onto a full
// box, of text or of a number, is refused at the drop: the remark keeps it, nothing is
// said while the drag is under way, and the refusal is said once after it.
namespace {

// The characters a box that takes a number lets one type (0: none, or no such box).
int numberRoomOf(QWidget* box) {
    auto* line = qobject_cast<QLineEdit*>(box);
    if (!line || qobject_cast<TextBox*>(box)) return 0;
    const auto* limit = qobject_cast<const Cp932LengthValidator*>(line->validator());
    return limit ? limit->maxChars() : 0;
}

// The boxes of the screen that `tried` picks, by name.
QStringList boxNames(QWidget* form, const std::function<bool(QWidget*)>& tried) {
    QStringList names;
    for (const QPointer<QWidget>& box : boxesOf(form))
        if (box && box->isEnabled() && !untriedBoxes().count(boxKey(form, box)) && tried(box)) names << box->objectName();
    return names;
}

class EveryFullBoxRoadsTest : public EveryBoxRoadsTest {
protected:
    // Fills the box to its room: the text it then shows, empty when it did not take it.
    QString fill(QWidget* form, QWidget* box, QStringList& faults) {
        auto* line = qobject_cast<QLineEdit*>(box);
        const int numberRoom = numberRoomOf(box);
        const int room = numberRoom > 0 ? numberRoom : roomOf(box);
        const QString full = numberRoom > 0 ? QString(room, u'1') : QStringLiteral("Zq7") + QString(room - 3, u'w');
        focus(box, form);
        enter(box, full, true);
        if (shownText(box) == full) return full;
        faults << boxKey(form, box) + QStringLiteral(": \"%1\" pasted shows \"%2\" (%3)")
                                          .arg(full, shownText(box), answers->said.join(u'|'));
        if (line) line->setText(QString());
        return {};
    }

    // The box given back what it held, so that the screen closes as it opened.
    static void putBack(QWidget* box, const QString& held) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(held);
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) notes->setPlainText(held);
    }

    void tryFullNumberBox(QWidget* form, QWidget* box, QStringList& faults);
    void dragOntoFullBox(QWidget* form, QWidget* box, QStringList& faults);

    // A remark the text is dragged out of.
    NotesBox remark{nullptr, 200};
};

void EveryFullBoxRoadsTest::tryFullNumberBox(QWidget* form, QWidget* box, QStringList& faults) {
    const QString name = boxKey(form, box);
    const QString held = shownText(box);
    const QString full = fill(form, box, faults);
    if (full.isEmpty()) return;
    enum class Way { Key, CtrlV, ShiftInsert, InputMethod };
    const struct {
        const char* what;
        int at;
        QString entered;
        Way way;
    } tries[] = {
        {"a key typed into its middle", int(full.size()) / 2, QStringLiteral("1"), Way::Key},
        {"a full-width digit typed at its start", 0, QStringLiteral("１"), Way::Key},
        {"a paste into its middle", int(full.size()) / 2, QStringLiteral("12"), Way::CtrlV},
        {"Shift+Insert of 5,000 digits at its end", int(full.size()), QString(5000, u'9'), Way::ShiftInsert},
        {"an input method's digit at its start", 0, QStringLiteral("２"), Way::InputMethod},
    };
    for (const auto& t : tries) {
        const QString how = name + QStringLiteral(", full: ") + QString::fromUtf8(t.what);
        putCursor(box, t.at);
        answers->said.clear();
        switch (t.way) {
        case Way::Key: typeText(box, t.entered); break;
        case Way::CtrlV:
        case Way::ShiftInsert:
            QGuiApplication::clipboard()->setText(t.entered);
            if (t.way == Way::CtrlV) QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            else QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Way::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(t.entered);
            QApplication::sendEvent(box, &commit);
            break;
        }
        }
        QApplication::processEvents();
        if (shownText(box) != full) faults << how + QStringLiteral(": the box shows \"%1\"").arg(shownText(box));
        if (cursorOf(box) != t.at) faults << how + QStringLiteral(": the cursor moved from %1 to %2").arg(t.at).arg(cursorOf(box));
        if (answers->said != QStringList{kOutOfRoom})
            faults << how + QStringLiteral(": said %1").arg(answers->said.isEmpty() ? QStringLiteral("nothing")
                                                                                     : answers->said.join(u'|'));
    }
    // The box's menu's 貼り付け of one digit more than its room, over all it holds: never
    // cut to its room (a heat box may put back the heat it shows as the menu takes the keys).
    const QString how = name + QStringLiteral(", full: the menu's paste of a digit more over it");
    const QString pasted(full.size() + 1, u'9');
    answers->said.clear();
    put(form, box, pasted, Road::MenuPaste);
    if (shownText(box) == pasted.left(full.size())) faults << how + QStringLiteral(": the box shows it cut");
    if (answers->said != QStringList{kOutOfRoom})
        faults << how + QStringLiteral(": said %1").arg(answers->said.isEmpty() ? QStringLiteral("nothing") : answers->said.join(u'|'));
    putBack(box, held);
}

void EveryFullBoxRoadsTest::dragOntoFullBox(QWidget* form, QWidget* box, QStringList& faults) {
    const QString name = boxKey(form, box) + QStringLiteral(", full: a text dragged from a remark onto it");
    const QString held = shownText(box);
    const QString text = QStringLiteral("東京辰巳国際水泳場");
    // A number box that refuses a letter as it comes refuses the text in its own words, full
    // or not: the words it says for it typed into the box emptied.
    QStringList refusal{kOutOfRoom};
    if (auto* line = qobject_cast<QLineEdit*>(box); line && numberRoomOf(box) > 0) {
        focus(box, form);
        line->setText(QString());
        answers->said.clear();
        typeText(box, text.left(1));
        QApplication::processEvents();
        if (line->text().isEmpty() && !answers->said.isEmpty()) refusal = answers->said;
        line->setText(held);
    }
    const QString full = fill(form, box, faults);
    if (full.isEmpty()) return;
    remark.showStored(text);
    remark.selectAll();
    answers->said.clear();
    const Qt::DropAction ended = dragSelection(&remark, box, QPoint(box->width() - 4, box->height() / 2));
    if (!answers->said.isEmpty()) faults << name + QStringLiteral(": said while the drag was under way: ") + answers->said.join(u'|');
    QApplication::processEvents();
    if (ended == Qt::MoveAction) faults << name + QStringLiteral(": the drag ended as a move");
    if (remark.toPlainText() != text) faults << name + QStringLiteral(": the remark holds \"%1\"").arg(remark.toPlainText());
    if (shownText(box) != full) faults << name + QStringLiteral(": the box shows \"%1\"").arg(shownText(box));
    if (answers->said != refusal)
        faults << name + QStringLiteral(": said %1").arg(answers->said.isEmpty() ? QStringLiteral("nothing") : answers->said.join(u'|'));
    putBack(box, held);
}

}  // namespace

TEST_P(EveryFullBoxRoadsTest, AFullNumberBoxTakesNothingMoreAndSaysSo) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    const QStringList names = boxNames(form, [](QWidget* box) { return numberRoomOf(box) > 0; });
    if (names.isEmpty()) GTEST_SKIP() << "no number box with a room";
    QStringList faults;
    eachBoxAfresh(c, form, names, faults, [&](QWidget* screen, QWidget* box) { tryFullNumberBox(screen, box, faults); });
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// Qt's maximum length takes of a paste what fits, without a word: no box of a screen has one
// (a date box's mask is its own).
TEST_P(EveryFullBoxRoadsTest, NoBoxCutsWhatComesToAMaximumLength) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QStringList faults;
    for (const QPointer<QWidget>& box : boxesOf(form)) {
        auto* line = qobject_cast<QLineEdit*>(box.data());
        if (line && line->inputMask().isEmpty() && line->maxLength() != QLineEdit().maxLength())
            faults << boxKey(form, box) + QStringLiteral(": Qt's maximum length %1").arg(line->maxLength());
    }
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

namespace {

// Number boxes that take a number of any length, by screen and name (the screen's name
// alone: each of its number boxes), and what they hold: their screens give them no room,
// and what is no number is refused as they are left.
const std::map<QString, QString>& numberBoxesWithoutRoom() {
    static const std::map<QString, QString> all = {
        {"frmKSetHan/txtPrn", "the copies of the start lists printed"},
        {"frmSetGradeAge", "the age each grade counts as"},
        {"frmSetOnline/txtFlashTime", "the seconds a new record flashes"},
    };
    return all;
}

}  // namespace

// Every number box has its room, which the test above tries, or is named as taking a number
// of any length: a box whose room was forgotten would take "1234567" whole and refuse it
// only as it is left.
TEST_P(EveryFullBoxRoadsTest, EveryNumberBoxHasItsRoomOrIsNamedAsTakingAnyLength) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QStringList faults;
    for (const QPointer<QWidget>& box : boxesOf(form)) {
        StoredBox* stored = box ? storedBox(box) : nullptr;
        if (!stored || stored->boxKind() != BoxKind::Number) continue;
        const QString key = boxKey(form, box);
        const bool named = numberBoxesWithoutRoom().count(key) || numberBoxesWithoutRoom().count(form->objectName());
        if (numberRoomOf(box) == 0 && !named) faults << key + QStringLiteral(": no room");
        if (numberRoomOf(box) > 0 && named)
            faults << key + QStringLiteral(": a room of %1, named as taking any length").arg(numberRoomOf(box));
    }
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

TEST_P(EveryFullBoxRoadsTest, ATextDraggedFromARemarkOntoAFullBoxStaysInTheRemark) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    const QStringList names = boxNames(form, [](QWidget* box) {
        StoredBox* stored = storedBox(box);
        return numberRoomOf(box) > 0 || (stored && stored->boxKind() == BoxKind::Text && roomOf(box) > 3);
    });
    if (names.isEmpty()) GTEST_SKIP() << "no box with a room";
    QStringList faults;
    eachBoxAfresh(c, form, names, faults, [&](QWidget* screen, QWidget* box) { dragOntoFullBox(screen, box, faults); });
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryFullBoxRoadsTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });

// ----------------------------------------------------------------------------- stored dates

// Every date box of every screen on the date it holds stored in each form a date box reads
// ("2024/7/27", "2024/07/27", "2024-07-27", "2024-7-27", "20240727"), the screen opened
// again on it each time: the box shows the date in its own form, the screen closed
// untouched says what it says on the date in the program's form (nothing, where that asks
// nothing), and a save of another field says the same and leaves the stored text byte for
// byte, or writes the date in the one form its file's reader takes.
namespace {

// Date boxes a save writes in the one form a file's reader takes, whatever form it was read in.
const std::map<QString, QString>& datesWrittenInTheirFilesForm() {
    static const std::map<QString, QString> all = {
        {"frmDataJPNSYS/Text5", "the meet information file, whose reader takes the first day as yyyy/mm/dd"},
    };
    return all;
}

// The forms a date box reads a date in, the program's own first.
QStringList storedForms(const QDate& d) {
    QStringList forms;
    for (const char* form : {"yyyy/MM/dd", "yyyy/M/d", "yyyy-MM-dd", "yyyy-M-d", "yyyyMMdd"})
        forms << d.toString(QString::fromLatin1(form));
    return forms;
}

class EveryStoredDateTest : public EveryBoxTest {
protected:
    void tryStoredForms(const ScreenCase& c, QWidget*& form, const QString& boxName, QStringList& faults);
};

void EveryStoredDateTest::tryStoredForms(const ScreenCase& c, QWidget*& form, const QString& boxName,
                                         QStringList& faults) {
    const auto find = [&] { return qobject_cast<DateBox*>(boxNamed(form, boxName)); };
    DateBox* box = find();
    const QString name = boxKey(form, box);
    // Where the box's date is stored: the day after the one it holds typed and saved.
    const QDate date = readTypedDate(box->maskedText()).value_or(QDate(2024, 7, 27));
    const QString marker = date.addDays(1).toString(QStringLiteral("yyyy/MM/dd"));
    const Store before = snapshot();
    focus(box, form);
    QTest::keyClick(box, Qt::Key_Delete);
    enter(box, date.addDays(1).toString(QStringLiteral("yyyyMMdd")), false);
    QTest::keyClick(box, Qt::Key_Tab);
    answers->said.clear();
    if (!save(form)) {
        faults << name + QStringLiteral(": the screen has no 保存 to store it");
        return;
    }
    const std::optional<Place> place = whereStored(before, snapshot(), marker);
    if (!place) {
        faults << name + QStringLiteral(": %1 typed was not stored (%2)").arg(marker, answers->said.join(u'|'));
        return;
    }
    const QString shown = date.toString(QStringLiteral("yyyy/MM/dd"));
    const bool filesForm = datesWrittenInTheirFilesForm().count(name) > 0;
    QStringList closingSaid, savingSaid;  // with the date in the program's form
    for (const QString& stored : storedForms(date)) {
        const QString how = QStringLiteral("%1 on \"%2\"").arg(name, stored);
        // The screen opened again on the form stored.
        const auto openOn = [&] {
            closeWithoutSaving(form);
            putAt(*place, stored);
            reopened = true;
            form = openScreen(c);
            reopened = false;
            box = form ? find() : nullptr;
            if (!box) faults << how + QStringLiteral(": not found again");
            return box != nullptr;
        };
        if (!openOn()) return;
        if (box->maskedText() != shown) faults << how + QStringLiteral(": shows \"%1\"").arg(box->maskedText());
        // Closed untouched.
        const Store opened = snapshot();
        answers->said.clear();
        const QPointer<QWidget> closed(form);
        closeWithoutSaving(form);
        if (!closed) form = nullptr;
        const QStringList closing = answers->said;
        if (stored == shown) closingSaid = closing;
        else if (closing != closingSaid)
            faults << how + QStringLiteral(": closed untouched, said \"%1\" (\"%2\" on %3)")
                                .arg(closing.join(u'|'), closingSaid.join(u'|'), shown);
        if (const QStringList changed = differences(opened, snapshot()); !changed.isEmpty())
            faults << how + QStringLiteral(": closed untouched, stored ") + changed.join(QStringLiteral(", "));
        // Another field changed and saved.
        if (!openOn()) return;
        for (const QPointer<QWidget>& other : boxesOf(form)) {
            StoredBox* s = other ? storedBox(other) : nullptr;
            if (!s || s->boxKind() != BoxKind::Text || !other->isEnabled() || untriedBoxes().count(boxKey(form, other)) ||
                fillingBoxes().count(boxKey(form, other)))
                continue;
            focus(other, form);
            enter(other, QStringLiteral("Yq"), false);
            QTest::keyClick(other, Qt::Key_Tab);
            break;
        }
        answers->said.clear();
        save(form);
        const QStringList saving = answers->said;
        if (stored == shown) savingSaid = saving;
        else if (saving != savingSaid)
            faults << how + QStringLiteral(": a save of another field said \"%1\" (\"%2\" on %3)")
                                .arg(saving.join(u'|'), savingSaid.join(u'|'), shown);
        const QString kept = readAt(*place);
        if (kept != (filesForm ? shown : stored))
            faults << how + QStringLiteral(": a save of another field stored \"%1\" in %2").arg(kept, place->describe());
    }
}

}  // namespace

TEST_P(EveryStoredDateTest, ADateStoredInEveryFormTheBoxReadsShowsAsADateAndIsKeptAsStored) {
    const ScreenCase& c = GetParam();
    QWidget* form = openScreen(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    const QStringList names = boxNames(form, [](QWidget* box) {
        StoredBox* stored = storedBox(box);
        return stored && stored->boxKind() == BoxKind::Date;
    });
    if (names.isEmpty()) GTEST_SKIP() << "no date box";
    QStringList faults;
    for (const QString& boxName : names) {
        tryStoredForms(c, form, boxName, faults);
        // Each box from the screen as it opens.
        closeWithoutSaving(form);
        form = openScreen(c);
        ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open again";
    }
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryStoredDateTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });

// ----------------------------------------------------------------------------- the heat editor's close roads

// Every heat editor (the 1500 m with its laps, the final with its alternates, the relay with
// its legs) with a time being typed into its lane grid, closed by every road that closes it or
// the program, the operator answering Cancel to its question: the question is asked once, and
// nothing else; the program, the editor and its programme list stay open, the time typed is
// in its cell, the heat's mark is held and nothing is stored.
namespace {

class EveryBoxCloseRoadsTest : public EveryBoxRoadsTest {};

std::vector<ScreenCase> heatEditorScreens() {
    std::vector<ScreenCase> editors;
    for (const ScreenCase& c : everyScreen())
        if (c.form == QStringLiteral("frmKSetOrder")) editors.push_back(c);
    return editors;
}

// A time of the cell's event other than the one it shows: a hundredth slower.
QString anotherTime(const QString& shown) {
    QString time = shown.trimmed();
    const int last = time.back().digitValue();
    time.back() = QChar(u'0' + (last + 1) % 10);
    return time;
}

}  // namespace

TEST_P(EveryBoxCloseRoadsTest, TheHeatEditorAsksOnceOnEveryCloseRoadAndACancelKeepsWhatWasTyped) {
    const ScreenCase& c = GetParam();
    auto* editor = qobject_cast<frmKSetOrder*>(openScreen(c));
    ASSERT_NE(editor, nullptr) << c.form.toStdString() << " did not open";
    ASSERT_TRUE(editor->markHeld());
    SpreadGrid& grid = *editor->vasData;
    QWidget* list = main->findForm(QStringLiteral("frmKSetGame"));
    const Store before = snapshot();
    QStringList faults;
    for (const CloseRoadCase& road : closeRoads()) {
        const QString how = QStringLiteral("%1, Cancel").arg(QString::fromUtf8(road.name));
        const QString typed = anotherTime(grid.text(heatcol::Goal, 1));
        gridtest::clickCell(grid, heatcol::Goal, 1);
        gridtest::typeKeys(grid, typed);
        if (!grid.isEditing()) {
            faults << how + QStringLiteral(": the time cell does not open");
            break;
        }
        ScriptedMsgBox cancelling;
        QStringList questions{QStringLiteral("内容が変更されています。保存しますか？")};
        if (road.endsProgram) {
            questions.prepend(QStringLiteral("終了します。よろしいですか？ "));
            cancelling.answer(vbYes);
        }
        cancelling.answer(vbCancel);
        closeThrough(road.road, *main, *editor, *QApplication::focusWidget());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (cancelling.prompts() != questions)
            faults << how + QStringLiteral(": asked ") + cancelling.prompts().join(u'|');
        if (!main->isVisible() || main->findForm(QStringLiteral("frmKSetOrder")) != editor ||
            main->findForm(QStringLiteral("frmKSetGame")) != list) {
            faults << how + QStringLiteral(": closed a window");
            break;
        }
        const QString shown = grid.isEditing() ? grid.editText() : grid.text(heatcol::Goal, 1).trimmed();
        if (shown != typed && shown != typed + u'0')
            faults << how + QStringLiteral(": the cell shows \"%1\" for \"%2\"").arg(shown, typed);
        if (!editor->markHeld() || !editor->GetUPD()) faults << how + QStringLiteral(": the heat was let go");
        if (const QStringList changed = differences(before, snapshot()); !changed.isEmpty())
            faults << how + QStringLiteral(": stored ") + changed.join(QStringLiteral(", "));
    }
    editor->LetUPD(false);
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(HeatEditors, EveryBoxCloseRoadsTest, ::testing::ValuesIn(heatEditorScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });
