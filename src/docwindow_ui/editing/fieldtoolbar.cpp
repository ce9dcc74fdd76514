/*
 * Creates the whole row of tool buttons once, hidden, and from then on only shows, hides and moves
 * them. SetButtons stores the wanted set and has UpdateFrame pack its members from left to right
 * and size the frame round them. A click passes the button's number to OnButtonClick, which is
 * looked up at click time, so the host may assign it after construction.
 */
#include "docwindow_ui/editing/fieldtoolbar.h"

#include <QToolButton>

namespace orv {

namespace {

// The number is both the bit tested in the button set and the value a click reports; the place on
// the bar comes from the table order alone.
struct ButtonDef {
    int number;
    const char* name;
    const char* text;
    const char* hint;
};

// In the order the bar shows them.
const ButtonDef kButtons[] = {
    {2, "b_Help", "?", "Otwiera pomoc dla dokumentu. Przeważnie tekst dotyczy otwartego pola."},
    {3, "b_Calendar", "K", "Otwiera kalendarz do wyboru daty."},
    {4, "b_SelectList", "▾", "Otwiera listę do wyboru."},
    {5, "b_FieldLock", "B", "Blokuje lub odblokowuje obliczenia pola."},
    {6, "b_AdderField", "Σ", "Otwiera okno sumatora."},
    {7, "b_NoteField", "N", "Otwiera okno notatki."},
    {1, "b_Exclamation", "!", "Otwiera funkcję specjalną lub ważną informację."},
};

} // namespace

TFrame_FieldToolbar::TFrame_FieldToolbar(QWidget* parent) : QFrame(parent) {
    hide();
    setAutoFillBackground(true);
    // Neither the bar nor its buttons take focus, so a click leaves the keyboard in the edited
    // control.
    setFocusPolicy(Qt::NoFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::red);
    setPalette(pal);
    for (const ButtonDef& d : kButtons) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setText(QString::fromUtf8(d.text));
        b->setToolTip(QString::fromUtf8(d.hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(14, 16);
        if (d.number == 1) {
            QPalette bp = b->palette();
            bp.setColor(QPalette::Button, Qt::yellow);
            b->setPalette(bp);
            b->setAutoFillBackground(true);
        }
        b->hide();
        const int n = d.number;
        connect(b, &QToolButton::clicked, this, [this, n] {
            if (OnButtonClick)
                OnButtonClick(this, n);
        });
        ButtonList.push_back({d.number, b});
    }
    resize(1, 1);
}

void TFrame_FieldToolbar::SetButtons(TToolbarButtons b) {
    if (b == FButtons)
        return;
    FButtons = b;
    UpdateFrame();
}

QToolButton* TFrame_FieldToolbar::Button(int number) const {
    for (const TRButton& r : ButtonList)
        if (r.index == number)
            return r.Button;
    return nullptr;
}

void TFrame_FieldToolbar::UpdateFrame() {
    // Two 14 by 16 buttons land at x = 1 and x = 15, which makes the frame 30 by 18. An empty set
    // leaves it at 1 by 1.
    int left = 1, right = 0, tallest = 0;
    for (const TRButton& r : ButtonList) {
        const bool shown = FButtons.Has(r.index);
        r.Button->setVisible(shown);
        if (!shown)
            continue;
        r.Button->move(left, 1);
        left += r.Button->width();
        right = left;
        tallest = std::max(tallest, r.Button->height());
    }
    if (right == 0)
        resize(1, 1);
    else
        resize(right + 1, tallest + 2);
}

} // namespace orv
