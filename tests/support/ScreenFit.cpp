/*
 * Measures a shown widget tree and collects what does not fit. The walk goes from the form through
 * its containers, which check where their children lie, down to the leaves, which compare the size
 * a text needs with the room the style leaves for it; afterwards the other tab pages are shown and
 * walked the same way. One collector goes through the whole walk and drops repeats. Hidden
 * controls are passed over, so the form must be visible first. The finished list can then be
 * filtered against the exceptions of a screen.
 */
#include "support/ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QtMath>
#include <QTreeView>

#include <algorithm>
#include <set>

#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"

namespace {

// A control may reach one pixel past its parent or into its neighbour: twips rounded
// to pixels leave such seams in a design that fits.
constexpr int kSeam = 1;

class Faults {
public:
    void add(const QString& kind, const QString& control, const QString& detail) {
        // The detail is not part of the key: a column with fifty cut cells gives one fault, with
        // the detail of the first. Unnamed controls of the same class and caption share a key as
        // well.
        const QString key = kind + QLatin1Char('\n') + control;
        if (!m_seen.insert(key).second) return;  // one fault per control and kind
        m_faults.push_back({kind, control, detail});
    }
    // Moves the list out, so it is called once, when the walk is over.
    std::vector<FitFault> take() { return std::move(m_faults); }

private:
    std::set<QString> m_seen;
    std::vector<FitFault> m_faults;
};

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString captionOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return QString();
}

QString nameOf(const QWidget* w) {
    // Names starting with qt_ are those Qt gives to its inner widgets, so they are treated like no
    // name. An unnamed push button with the text OK becomes QPushButton("OK"); the caption is cut
    // to 20 characters.
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) return w->objectName();
    const QString caption = captionOf(w).simplified().left(20);
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return caption.isEmpty() ? cls : cls + QStringLiteral("(\"") + caption + QStringLiteral("\")");
}

// A control whose inner widgets are its own business: its children are not checked
// as controls of the screen.
bool isLeaf(const QWidget* w) {
    // Must come first: QScrollArea is a QAbstractScrollArea too, and the test below would make it
    // a leaf whose content is never walked.
    if (qobject_cast<const QScrollArea*>(w)) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QToolBar*>(w) || qobject_cast<const QStatusBar*>(w) ||
           qobject_cast<const SpreadGrid*>(w);
}

QList<QWidget*> shownChildren(const QWidget* parent) {
    QList<QWidget*> shown;
    // A child that is a window of its own, such as a dialog, lies in screen coordinates and cannot
    // be compared with its parent's area.
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisible()) shown << w;
    return shown;
}

bool tooBig(const QSize& need, const QRect& room) {
    return need.width() > room.width() || need.height() > room.height();
}

QString needText(const QSize& need, const QRect& room) {
    return QStringLiteral("needs %1x%2, has %3x%4")
        .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
}

// ---------------------------------------------------------------- captions

void checkButton(QAbstractButton* b, Faults& faults) {
    if (b->text().isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    // Names the part of the button whose rectangle is left for the text; for check boxes and radio
    // buttons the style takes off the indicator first.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    else if (auto* p = qobject_cast<QPushButton*>(b)) {
        // These flags are set before the style is asked for the room, since a style may draw a
        // default or flat button with a different frame.
        if (p->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
        if (p->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isFlat()) opt.features |= QStyleOptionButton::Flat;
    } else if (qobject_cast<QToolButton*>(b)) {
        contents = QStyle::SE_PushButtonContents;
    }
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    // The ampersand of a shortcut takes no width: &Open is measured as Open. The icon beside the
    // text is added below, with 4 pixels for the gap.
    QSize need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    if (!b->icon().isNull()) need.rwidth() += b->iconSize().width() + 4;
    if (tooBig(need, room)) faults.add(fitkind::Caption, nameOf(b), needText(need, room));
}

void checkLabel(QLabel* l, Faults& faults) {
    const QString text = l->text();
    if (text.isEmpty()) return;
    const QFontMetrics fm = l->fontMetrics();
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    // A negative indent leaves the choice to QLabel: half the width of an x when the label has a
    // frame, nothing otherwise. Below, the room shrinks only on the side the text is aligned to,
    // so text centred both ways loses none.
    if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment a = l->alignment();
        if (a & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (a & Qt::AlignRight) room.setRight(room.right() - indent);
        if (a & Qt::AlignTop) room.setTop(room.top() + indent);
        if (a & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    // With AutoText the text itself decides, as in QLabel. Markup must be laid out as a document,
    // or its tags would be measured as text.
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize need;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        // A QTextDocument has a margin of its own by default, which would be added to the size
        // needed.
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (l->wordWrap()) doc.setTextWidth(room.width());
        need = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    } else {
        // Without a buddy the label draws an ampersand as it stands, so it must count in the
        // width.
        const int flags = l->buddy() ? Qt::TextShowMnemonic : 0;
        // Wrapped text gets the width of the room and a height that is practically unlimited, so
        // the result shows how far down it runs. A single word wider than the room still comes out
        // too wide.
        if (l->wordWrap())
            need = fm.boundingRect(QRect(0, 0, room.width(), 100000), flags | Qt::TextWordWrap, text).size();
        else
            need = fm.size(flags, text);
    }
    if (tooBig(need, room)) faults.add(fitkind::Caption, nameOf(l), needText(need, room));
}

void checkGroupBox(QGroupBox* g, Faults& faults) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // The title is judged by the rectangle the style gives it: one that reaches past the box on
    // any side is a fault.
    if (!g->rect().contains(label))
        faults.add(fitkind::Caption, nameOf(g), QStringLiteral("title %1 in %2").arg(rectText(label), rectText(g->rect())));
}

void checkTabBar(QTabBar* bar, const QString& owner, Faults& faults) {
    const int hspace = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const QString name = owner + QStringLiteral(":tab ") + bar->tabText(i).simplified();
        const QRect tab = bar->tabRect(i);
        // A tab that is partly outside the bar, as when the bar has to scroll, is reported for
        // that alone; its text is not measured.
        if (!bar->rect().contains(tab)) {
            faults.add(fitkind::Caption, name, QStringLiteral("tab %1 not shown whole in %2").arg(rectText(tab), rectText(bar->rect())));
            continue;
        }
        QSize need = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i));
        // The style's padding counts as part of the need: a text 60 wide with a padding of 24
        // needs a tab of 84.
        need.rwidth() += hspace;
        if (need.width() > tab.width() || need.height() > tab.height())
            faults.add(fitkind::Caption, name, needText(need, tab));
    }
}

// ---------------------------------------------------------------- grids and lists

QString columnCaption(const QAbstractItemModel* m, int col) {
    return m->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
}

void checkHeader(QHeaderView* header, const QString& owner, Faults& faults) {
    if (!header || !header->isVisible() || !header->model()) return;
    const QAbstractItemModel* m = header->model();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const bool across = header->orientation() == Qt::Horizontal;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) <= 0) continue;
        const QString text = m->headerData(i, header->orientation(), Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty()) continue;
        const QVariant fontData = m->headerData(i, header->orientation(), Qt::FontRole);
        // A font given by the model for this section goes before the header's own, since it
        // changes the width of the text.
        const QFont font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : header->font();
        // The margin counts on both sides: a text of 50x14 with a margin of 4 needs 58x16. The
        // section that shows the sort arrow needs the arrow and one more margin.
        QSize need = QFontMetrics(font).size(0, text) + QSize(2 * margin, 2);
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
            need.rwidth() += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
        const QRect room = across ? QRect(0, 0, header->sectionSize(i), header->height())
                                  : QRect(0, 0, header->width(), header->sectionSize(i));
        if (tooBig(need, room)) {
            // Each column has a name of its own, but the row headers share one, so however many
            // rows are cut, the collector keeps a single fault for them.
            const QString name = across ? owner + QStringLiteral(":") + text.simplified()
                                        : owner + QStringLiteral(":row headers");
            faults.add(fitkind::Header, name, QStringLiteral("\"%1\" ").arg(text) + needText(need, room));
        }
    }
}

void checkCells(QAbstractItemView* view, const QString& owner, Faults& faults) {
    QAbstractItemModel* m = view->model();
    if (!m) return;
    auto* table = qobject_cast<QTableView*>(view);
    auto* tree = qobject_cast<QTreeView*>(view);
    auto* list = qobject_cast<QListView*>(view);
    QStyleOptionViewItem base;
    base.initFrom(view->viewport());
    base.widget = view;
    base.font = view->font();
    base.fontMetrics = view->fontMetrics();
    // A view without an icon size of its own uses the style's small icon, and the delegate's size
    // hint depends on it.
    base.decorationSize = view->iconSize().isValid()
                              ? view->iconSize()
                              : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                                      view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
    base.showDecorationSelected = true;

    // Every row of the model, below the root when it is a tree.
    std::vector<QModelIndex> parents{view->rootIndex()};
    // The vector grows while it is walked, as expanded nodes are appended below. That is why the
    // loop goes by index and the parent is copied: an append may move the elements.
    for (size_t p = 0; p < parents.size(); ++p) {
        const QModelIndex parent = parents[p];
        for (int r = 0; r < m->rowCount(parent); ++r) {
            if (table && table->isRowHidden(r)) continue;
            if (tree && tree->isRowHidden(r, parent)) continue;
            if (list && list->isRowHidden(r)) continue;
            for (int c = 0; c < m->columnCount(parent); ++c) {
                if (table && (table->isColumnHidden(c) || table->columnWidth(c) <= 0)) continue;
                if (tree && (tree->isColumnHidden(c) || tree->columnWidth(c) <= 0)) continue;
                if (list && c != list->modelColumn()) continue;
                const QModelIndex index = m->index(r, c, parent);
                // Asked in column 0 only, so a node is queued once. It stands before the test for
                // empty text, so that a node without text still leads to its children; those of a
                // collapsed node are not drawn and are left out.
                if (tree && c == 0 && m->hasChildren(index) && tree->isExpanded(index)) parents.push_back(index);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                QStyleOptionViewItem opt = base;
                QSize need = view->itemDelegateForIndex(index)->sizeHint(opt, index);
                QRect room = view->visualRect(index);
                // The rectangle of a list item may be just as wide as the item, so the room is
                // taken to the right edge of the viewport.
                if (list) room.setRight(view->viewport()->width() - 1);
                // An empty rectangle means the view has no place for the item, so there is nothing
                // to compare.
                if (room.isEmpty()) continue;
                // The height has one pixel to spare, the width none: a text needing 20 passes in a
                // row 19 high and fails in one 18 high.
                if (need.width() > room.width() || need.height() > room.height() + kSeam) {
                    const QString column = list ? QString() : QStringLiteral(":") + columnCaption(m, c);
                    // Named after the column, so each column gives one fault at most. The row in
                    // the detail counts from 1 below its parent.
                    faults.add(fitkind::Cell, owner + column,
                               QStringLiteral("row %1 \"%2\" ").arg(r + 1).arg(text) + needText(need, room));
                }
            }
        }
    }
}

void checkItemView(QAbstractItemView* view, const QString& owner, Faults& faults) {
    // A table has headers on two sides and a tree has one; a list goes straight to its cells.
    if (auto* table = qobject_cast<QTableView*>(view)) {
        checkHeader(table->horizontalHeader(), owner, faults);
        checkHeader(table->verticalHeader(), owner, faults);
    } else if (auto* tree = qobject_cast<QTreeView*>(view)) {
        checkHeader(tree->header(), owner, faults);
    }
    checkCells(view, owner, faults);
}

// ---------------------------------------------------------------- the control tree

void checkLeaf(QWidget* w, Faults& faults) {
    // Leaves of a kind not named here, such as a line edit, add no fault of their own; their place
    // was already checked by the container.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return checkButton(b, faults);
    if (auto* l = qobject_cast<QLabel*>(w)) return checkLabel(l, faults);
    if (auto* bar = qobject_cast<QTabBar*>(w)) return checkTabBar(bar, nameOf(w), faults);
    if (auto* grid = qobject_cast<SpreadGrid*>(w)) return checkItemView(grid->view(), nameOf(w), faults);
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) return checkItemView(view, nameOf(w), faults);
}

void checkContainer(QWidget* container, Faults& faults) {
    if (auto* g = qobject_cast<QGroupBox*>(container)) checkGroupBox(g, faults);
    if (auto* area = qobject_cast<QScrollArea*>(container)) {
        // The content may be larger than the scroll area, so it is not compared with the area;
        // only what lies inside it is checked.
        if (area->widget() && area->widget()->isVisible()) checkContainer(area->widget(), faults);
        return;
    }
    auto* tabs = qobject_cast<QTabWidget*>(container);
    const QList<QWidget*> children = shownChildren(container);
    // In a parent 200 wide, a child may cover the pixels from x = -1 to x = 200.
    const QRect room = container->rect().adjusted(-kSeam, -kSeam, kSeam, kSeam);
    for (QWidget* w : children) {
        if (!room.contains(w->geometry()))
            faults.add(fitkind::Outside, nameOf(w),
                       QStringLiteral("%1 outside %2 %3").arg(rectText(w->geometry()), nameOf(container),
                                                            rectText(container->rect())));
    }
    // A tab widget places its bar and its pages itself, and a style may let them overlap, so its
    // children are not compared with each other.
    if (!tabs) {
        for (int i = 0; i < children.size(); ++i)
            for (int j = i + 1; j < children.size(); ++j) {
                const QRect both = children[i]->geometry().intersected(children[j]->geometry());
                // Both sides of the shared area must exceed the seam: a strip of 1x30 passes, an
                // area of 2x2 is reported.
                if (both.width() <= kSeam || both.height() <= kSeam) continue;
                QStringList pair{nameOf(children[i]), nameOf(children[j])};
                // Sorted, so that a pair has the same name whatever the order of the children, and
                // an exception can name it.
                pair.sort();
                faults.add(fitkind::Overlap, pair.join(QStringLiteral(" / ")),
                           QStringLiteral("%1 and %2").arg(rectText(children[i]->geometry()),
                                                           rectText(children[j]->geometry())));
            }
    }
    for (QWidget* w : children) {
        // The inner tab bar is reported under the name of its tab widget, as its own name is one
        // of Qt's. This comes before the leaf test, which would take it too.
        if (tabs && qobject_cast<QTabBar*>(w)) {
            checkTabBar(static_cast<QTabBar*>(w), nameOf(tabs), faults);
            continue;
        }
        if (isLeaf(w)) checkLeaf(w, faults);
        else checkContainer(w, faults);
    }
}

}  // namespace

std::vector<FitFault> windowFitFaults(QWidget* window, const QRect& room) {
    Faults faults;
    // The frame adds the title bar and borders the window system draws around a top-level window.
    // No seam is allowed here: one pixel outside the room is a fault.
    const QRect g = window->isWindow() ? window->frameGeometry() : window->geometry();
    if (!room.contains(g))
        faults.add(fitkind::Window, nameOf(window),
                   QStringLiteral("%1 leaves %2").arg(rectText(g), rectText(room)));
    return faults.take();
}

std::vector<FitFault> contentFitFaults(QWidget* form) {
    Faults faults;
    // This first walk covers the pages shown now, which is why the loop below skips the current
    // one.
    checkContainer(form, faults);
    // The pages of each tab control not shown now, one after the other.
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // A disabled or hidden tab cannot be opened by the user, so its page is not looked at.
            if (i == shown || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
            tabs->setCurrentIndex(i);
            // Lets the layout and pending events of the new page run, so that its controls have
            // their final geometry when measured. Changing the page also sends the tab widget's
            // signals, so handlers connected to them run.
            QApplication::processEvents();
            QWidget* page = tabs->widget(i);
            // A page may itself be a single control, such as a grid, which has no children to
            // walk.
            if (isLeaf(page)) checkLeaf(page, faults);
            else checkContainer(page, faults);
        }
        tabs->setCurrentIndex(shown);
        QApplication::processEvents();
    }
    return faults.take();
}

bool covers(const FitException& e, const FitFault& f) {
    // The exception's screen is not looked at here; unexcused compares it before calling.
    if (e.kind != QStringLiteral("*") && e.kind != f.kind) return false;
    // With "vasData:*" the name must start with "vasData:"; a lone "*" leaves an empty start,
    // which fits every name.
    if (e.control.endsWith(QLatin1Char('*'))) return f.control.startsWith(e.control.chopped(1));
    return e.control == f.control;
}

std::vector<FitFault> unexcused(const QString& screen, const std::vector<FitFault>& faults,
                                const std::vector<FitException>& exceptions) {
    std::vector<FitFault> left;
    for (const FitFault& f : faults) {
        // One matching exception is enough. The faults that stay keep their order, and without
        // exceptions for the screen they all stay.
        const bool excused = std::any_of(exceptions.begin(), exceptions.end(),
                                         [&](const FitException& e) { return e.screen == screen && covers(e, f); });
        if (!excused) left.push_back(f);
    }
    return left;
}
