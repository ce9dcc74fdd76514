/*
 * Fills the frame with one row per sub-field and keeps those rows in step with the document. After
 * the base has set the box and the manager, AfterCreate builds the rows and loads their values;
 * later ShowFieldToolbar runs buildRows again, which takes over the controls already in AddList
 * and deletes only rows whose field is gone. Each control is named "S_" plus the field's symbol,
 * and through that name the base loads and saves it and GetSubField finds the field again.
 * layoutFrame then sizes the frame from the finished rows. NoUpdateControls blocks a rebuild while
 * a control is being entered.
 */
#include "docwindow_ui/frames/autofieldframe.h"

#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/fieldtoolbar.h"
#include "formmodel/document/formuldata.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

namespace orv {

namespace {

const QColor kMaroon(128, 0, 0);
constexpr int kBorder = 3;
constexpr int kWidth = 317;

// True for a sub-field of m, and for m itself only when m is listed among its own sub-fields.
bool belongsTo(const TFormulField* b, const TFormulField* m) {
    return b && (b->MainField() == m || (b == m && m->SubFieldIndexOf(m) >= 0));
}

} // namespace

TFrame_AutoField::TFrame_AutoField(QWidget* owner) : TFrame_FormulField(owner) {
    P_Background = new QWidget(this);
    P_Background->setAutoFillBackground(true);
    QPalette bg = P_Background->palette();
    bg.setColor(QPalette::Window, kMaroon);
    P_Background->setPalette(bg);
    l_Caption = new QLabel(P_Background);
    l_Caption->setWordWrap(true);
    QFont cf(QStringLiteral("Arial"));
    cf.setPixelSize(11);
    cf.setBold(true);
    l_Caption->setFont(cf);
    QPalette lp = l_Caption->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    l_Caption->setPalette(lp);
    Panel = new QScrollArea(P_Background);
    Panel->setFrameShape(QFrame::NoFrame);
    // Panel2 keeps the size layoutFrame gives it, so rows that don't fit the frame are reached by
    // scrolling.
    Panel->setWidgetResizable(false);
    Panel->setFocusPolicy(Qt::NoFocus);
    Panel2 = new QWidget;
    Panel2->setAutoFillBackground(true);
    QPalette wp = Panel2->palette();
    wp.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(wp);
    Panel->setWidget(Panel2);
    b_Next = new QToolButton(Panel2);
    b_Next->setText(QStringLiteral("Dalej >"));
    b_Next->setFixedSize(51, 19);
    b_Next->setFocusPolicy(Qt::NoFocus);
    // The focus first goes to the last enabled row in the Tab order. The Tab posted by NextEdit
    // then finds no further control in the frame, so the base saves and steps out to the next box.
    connect(b_Next, &QToolButton::clicked, this, [this] {
        QWidget* last = nullptr;
        for (const Row& r : AddList)
            if (r.control->isEnabled() && !r.outside)
                last = r.control;
        if (last)
            last->setFocus(Qt::TabFocusReason);
        NextEdit();
    });
    resize(kWidth, 120);
}

// Finds one sub-field that has a neighbour in the group, then grows the list from it along the
// document's Tab order. With sub-fields A, B, C, D and the Tab order A, B, C, X, the search starts
// at A, appends B and C, and stops at X; D follows last with its outside flag set. A null m gives
// an empty list and leaves the flags untouched.
QVector<TFormulField*> TFrame_AutoField::RowOrder(const TFormulData& doc, TFormulField* m, QVector<bool>* outside) {
    QVector<TFormulField*> list;
    if (!m)
        return list;
    auto next = [&](const TFormulField* f) {
        return doc.GetNextField(f->Symbol(), f->SubSymbol(), true, true, nullptr, false);
    };
    auto prev = [&](const TFormulField* f) {
        return doc.GetPrevField(f->Symbol(), f->SubSymbol(), true, true, nullptr, false);
    };
    auto chained = [&](const TFormulField* f) { return f == m || (f && f->MainField() == m); };
    for (int i = 0; i < m->SubFieldCount() && list.isEmpty(); ++i) {
        TFormulField* s = m->SubField(i);
        TFormulField* n = next(s);
        // A start needs a successor in the group, or, when it is the last of its run, a
        // predecessor there. If no sub-field qualifies, the list stays empty here and all of them
        // end up outside.
        if (chained(n) || (!belongsTo(n, m) && chained(prev(s))))
            list.append(s);
    }
    qsizetype insertAt = 0;
    TFormulField* cur = list.isEmpty() ? nullptr : list.front();
    // Each pass that continues adds a field not yet listed, so the walk ends by itself; the guard
    // only bounds it, at 9 passes for three sub-fields. Going backwards, p is put at insertAt and
    // so lands before the field it precedes.
    for (int guard = 0; cur && guard <= m->SubFieldCount() * 2 + 2; ++guard) {
        TFormulField* n = next(cur);
        if (belongsTo(n, m) && !list.contains(n)) {
            list.append(n);
            insertAt = list.size() - 1;
            cur = n;
            continue;
        }
        TFormulField* p = prev(cur);
        if (belongsTo(p, m) && !list.contains(p)) {
            list.insert(insertAt, p);
            cur = p;
            continue;
        }
        break;
    }
    // The flags run parallel to the list: false for those found by the walk, then one true for
    // each field appended below.
    if (outside)
        outside->fill(false, list.size());
    for (int i = 0; i < m->SubFieldCount(); ++i)
        if (!list.contains(m->SubField(i))) {
            list.append(m->SubField(i));
            if (outside)
                outside->append(true);
        }
    return list;
}

void TFrame_AutoField::AfterCreate() {
    if (TFormulField* m = MainField())
        l_Caption->setText(QStringLiteral("Podpola do poz.") + m->ExtSymbol());
    buildRows();
    LoadData();
}

QWidget* TFrame_AutoField::RowControl(const TFormulField* f) const {
    for (const Row& r : AddList)
        if (r.field == f)
            return r.control;
    return nullptr;
}

// Safe to call repeatedly: a row is matched by its field pointer, so its edit keeps the typed text
// and its wiring. Nothing happens without a document or main box, or while NoUpdateControls is
// set.
void TFrame_AutoField::buildRows() {
    TFormulData* doc = FormulData();
    if (NoUpdateControls || !doc || !MainField())
        return;
    // Rebuilding can take the focus away, so it is given back at the end. The QPointer turns null
    // if the focused control is deleted with its row.
    QPointer<QWidget> focused = QApplication::focusWidget();
    QVector<bool> outside;
    const QVector<TFormulField*> order = RowOrder(*doc, MainField(), &outside);
    const QRect fr = FieldRect();
    QFont rowFont(QStringLiteral("Arial"));
    // A frame made by the factory gets an empty rectangle, so the size comes from the frame's
    // font: 13 px gives 17. Otherwise it is three quarters of the box's height, 15 px for a box 20
    // high, and never below 8.
    if (fr.height() == 0)
        rowFont.setPixelSize(std::max(8, int(std::lround(font().pixelSize() * 1.3))));
    else
        rowFont.setPixelSize(std::max(8, fr.height() - fr.height() / 4));
    QVector<Row> rows;
    int top = 10;
    const int captionWidth = kWidth - 2 * kBorder - 30;
    for (qsizetype i = 0; i < order.size(); ++i) {
        TFormulField* f = order[i];
        Row r{f, nullptr, nullptr, nullptr, outside.value(i)};
        for (const Row& old : AddList)
            if (old.field == f)
                r = old;
        r.outside = outside.value(i);
        if (!f->Caption.isEmpty()) {
            if (!r.caption)
                r.caption = new QLabel(Panel2);
            r.caption->setWordWrap(true);
            r.caption->setText(f->Caption);
            r.caption->setFixedWidth(captionWidth);
            r.caption->adjustSize();
            r.caption->move(10, top);
            r.caption->show();
            // QRect::bottom() is the last row of pixels inside the rectangle, so 1 is added to
            // reach the edge before the gap of 3.
            top = r.caption->geometry().bottom() + 1 + 3;
        }
        if (!r.control) {
            if (f->DataType() == dt_Boolean) {
                r.control = new QCheckBox(Panel2);
            } else {
                auto* e = new QLineEdit(Panel2);
                e->setFont(rowFont);
                e->setFrame(true);
                r.control = e;
            }
            r.control->setObjectName(QStringLiteral("S_") + f->Symbol());
            // The base wired the controls that existed when Create began; those made here come
            // later and must be wired one by one.
            WireControl(r.control);
        }
        if (auto* e = qobject_cast<QLineEdit*>(r.control)) {
            const int h = e->sizeHint().height();
            // The edit is at least four times as wide as high, which also gives it a usable width
            // when the box rectangle is empty.
            e->resize(std::max(fr.width(), 4 * h), h);
        } else {
            r.control->adjustSize();
        }
        r.control->move(10, top);
        r.control->setFocusPolicy(r.outside ? Qt::ClickFocus : Qt::StrongFocus);
        r.control->show();
        top = r.control->geometry().bottom() + 1 + 5;
        const TToolbarButtons b = EditManager() ? EditManager()->GetToolbarButtons(f) : TToolbarButtons();
        if (!b.Empty()) {
            if (!r.toolbar) {
                r.toolbar = new TFrame_FieldToolbar(Panel2);
                r.toolbar->setObjectName(QStringLiteral("T") + f->Symbol());
                r.toolbar->OnButtonClick = [this](TFrame_FieldToolbar* bar, int n) {
                    if (EditManager())
                        EditManager()->ToolBarClick(bar, n, bar->Field);
                };
            }
            r.toolbar->EditControl = r.control;
            r.toolbar->Field = f;
            r.toolbar->SetButtons(b);
            // Takes back the 5 px gap already added to top, so the bar sits 1 px under its
            // control.
            r.toolbar->move(r.control->x(), top - 5 + 1);
            r.toolbar->show();
            top = r.toolbar->geometry().bottom() + 1 + 1;
        } else if (r.toolbar) {
            delete r.toolbar;
            r.toolbar = nullptr;
        }
        rows.append(r);
    }
    for (const Row& old : AddList) {
        bool kept = false;
        for (const Row& r : rows)
            kept = kept || r.field == old.field;
        if (!kept) {
            delete old.caption;
            delete old.control;
            delete old.toolbar;
        }
    }
    // Must be set before layoutFrame: its resize can bring resizeEvent and so a nested buildRows,
    // which has to find these rows in order to reuse them.
    AddList = rows;
    // Tab goes down the rows.
    QWidget* prev = nullptr;
    for (const Row& r : AddList) {
        if (prev)
            QWidget::setTabOrder(prev, r.control);
        prev = r.control;
    }
    b_Next->move(10, top - 2);
    Built = true;
    layoutFrame();
    if (focused)
        focused->setFocus();
}

// With rows 200 by 150 px including margins and a caption 15 px high, the frame becomes 317 wide,
// the minimum, and 15 + 150 + 6 + 10 = 181 high.
void TFrame_AutoField::layoutFrame() {
    int right = 0, bottom = 0;
    // isHidden() is used instead of isVisible(), so the rows count even before the frame itself is
    // on screen.
    for (QObject* o : Panel2->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden()) {
            right = std::max(right, w->geometry().right() + 1);
            bottom = std::max(bottom, w->geometry().bottom() + 1);
        }
    Panel2->resize(right + 10, bottom + 10);
    l_Caption->setFixedWidth(std::max(kWidth, right + 10) - 2 * kBorder - 20);
    l_Caption->adjustSize();
    int w = std::max(kWidth, Panel2->width() + 2 * kBorder + 4);
    int h = l_Caption->height() + Panel2->height() + 2 * kBorder + 10;
    if (QWidget* p = parentWidget()) {
        // On a page, the part of it the view shows bounds the frame.
        QSize room = p->size();
        if (QWidget* shown = p->parentWidget())
            room = room.boundedTo(shown->size());
        // A frame wider than the room is cut to leave 40 px, and the added 30 px of height make up
        // for a horizontal scroll bar. In a room 400 wide, a frame of 500 becomes 360; if the
        // height is cut too, the width grows to 390 and still fits.
        if (room.width() - 40 < w) {
            w = std::max(room.width() - 40, 150);
            h += 30;
        }
        if (room.height() - 40 < h) {
            w += 30;
            h = std::max(room.height() - 40, 150);
        }
    }
    resize(w, h);
    P_Background->setGeometry(0, 0, w, h);
    l_Caption->move(kBorder + 2, kBorder + 2);
    Panel->setGeometry(kBorder, l_Caption->geometry().bottom() + 3, w - 2 * kBorder,
                       h - l_Caption->geometry().bottom() - 3 - kBorder);
    CloseButton()->raise();
}

TFormulField* TFrame_AutoField::GetSubField() {
    const QWidget* f = QApplication::focusWidget();
    TFormulData* doc = FormulData();
    if (!f || !doc || !f->objectName().startsWith(QStringLiteral("S_")))
        return nullptr;
    return doc->GetField_(f->objectName().mid(2), QString());
}

// A row that already has the focus keeps it. Otherwise the first row that is neither computed nor
// outside the Tab order is chosen, and the very first row when there is none, since
// RowControl(nullptr) finds nothing.
void TFrame_AutoField::SetFocus() {
    const QWidget* f = QApplication::focusWidget();
    for (const Row& r : AddList)
        if (r.control == f)
            return;
    if (EditManager())
        EditManager()->Tabs = false;
    TFormulField* target = nullptr;
    if (TFormulField* m = MainField()) {
        for (const Row& r : AddList)
            if (!r.field->IsResultField && !r.outside) {
                target = r.field;
                break;
            }
        // The box opened for a sub-field starts on it.
        TFormulField* edited = EditField();
        if (edited && edited != m && RowControl(edited))
            target = edited;
    }
    if (QWidget* c = RowControl(target))
        c->setFocus(Qt::OtherFocusReason);
    else if (!AddList.isEmpty())
        AddList.front().control->setFocus(Qt::OtherFocusReason);
}

// The rows have their own bars, so refreshing them means rebuilding the rows. The base calls this
// on entering a control and on resizing.
void TFrame_AutoField::ShowFieldToolbar() { buildRows(); }

// The scale is not applied to the rows; the frame is only fitted again to its parent, and not
// before the rows exist.
void TFrame_AutoField::SetScaleX(double) {
    if (Built)
        layoutFrame();
}

void TFrame_AutoField::WMUser1(int param) { TFrame_FormulField::WMUser1(param); }

void TFrame_AutoField::ControlEnter(QWidget* control) {
    // The base's ControlEnter ends in ShowFieldToolbar, which would rebuild the rows and set the
    // focus in the middle of a focus change.
    NoUpdateControls = true;
    TFrame_FormulField::ControlEnter(control);
    NoUpdateControls = false;
}

} // namespace orv
