/*
 * Builds the widgets of one tax-wizard page and keeps them in step with a TWizardPageState. The
 * constructor runs one builder per page kind, and the builders add their rows through small
 * helpers that register buttons, count editors, layout choosers and dependent labels under string
 * names. User input leaves through the On... callbacks, which carry those names where there is
 * more than one source. Refresh goes the other way: it looks up each registered name in the state
 * and writes the result to the widgets with their signals blocked. A name must therefore be
 * spelled the same in the row that creates a widget, in the lists that refer to it and in the
 * state.
 */
#include "shell_ui/wizard/pageform.h"

#include "shell/wizard/linkcontrol.h"
#include "shell_ui/controls/smallcontrols.h"
#include "shell_ui/wizard/rollout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace orv {

namespace {

// The constructor applies this to the buttons held in Buttons, once the page is built. The
// :checked and :disabled parts follow the flags that Refresh sets, so no code restyles a button
// when its state changes.
const char* const kChoiceStyle =
    "QToolButton { min-width: 74px; min-height: 22px; padding: 1px 6px; border: 1px solid #8fa3bb;"
    " border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e4eaf2);"
    " font-weight: bold; color: #1b2f4a; }"
    "QToolButton:hover { border-color: #3d6fb0; }"
    "QToolButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #cfe6cf, stop:1 #9fd09f);"
    " border-color: #2e7d32; color: #0d3b10; }"
    "QToolButton:disabled { color: #9aa4b0; border-color: #c8d0da; background: #f1f3f6; }";

// The parent widget owns the returned label, so a caller only has to place it in a layout.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2f5d93,"
                                    " stop:1 #5b8cc4); color: white; font-weight: bold; padding: 4px 6px;"
                                    " border-radius: 2px; }"));
    return l;
}

// Info labels grow by a point while the pointer is over them.
class HoverGrow : public QObject {
public:
    using QObject::QObject;
    // The font size itself serves as the state: 8 means at rest and 9 means grown, so no flag is
    // kept. A label with some other size, or with a font set in pixels (point size -1), passes
    // through untouched.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            return false;
        // This works on a copy, since a widget's font can only be changed by handing a whole QFont
        // back through setFont.
        QFont f = w->font();
        // A disabled label does not grow. The Leave branch has no such test, so a label that
        // Refresh disables while the pointer is on it still shrinks back.
        if (e->type() == QEvent::Enter && w->isEnabled() && f.pointSize() == 8) {
            f.setPointSize(9);
            w->setFont(f);
        } else if (e->type() == QEvent::Leave && f.pointSize() == 9) {
            f.setPointSize(8);
            w->setFont(f);
        }
        // Returning false lets the event go on to the widget, which is needed for the label's own
        // enter and leave handling to run.
        return false;
    }
};

} // namespace

// Exactly one builder runs, and it installs the page's layout on this widget. The callbacks are
// tested at the moment of use, so the owner can assign them after construction.
TWizardPageForm::TWizardPageForm(TWizardPage page, QWidget* parent) : QWidget(parent), m_page(page)
{
    setAutoFillBackground(true);
    switch (page) {
    case TWizardPage::Podatnik:
    // Both kinds of single taxpayer share one layout. The empty suffix leaves the names plain,
    // such as b_PIT36, and the empty person leaves the annex descriptions without an owner.
    case TWizardPage::Samotna: buildSingle(this, QString(), QString(), 1); break;
    case TWizardPage::MalzonkowieR: buildJoint(); break;
    case TWizardPage::MalzonkowieO: buildSeparate(); break;
    // Home builds nothing, so the name maps stay empty and a Refresh on this page has nothing to
    // update.
    case TWizardPage::Home: break;
    }
    // Styling runs after the builders so that it reaches every registered button. The round help
    // buttons are not in Buttons and keep the style set in help().
    for (QToolButton* b : Buttons)
        b->setStyleSheet(QString::fromLatin1(kChoiceStyle));
}

// The key is the section group: 1 on the single and joint pages and for the husband, 2 for the
// wife. Another number, or a page without steps, gives a null pointer, so the caller has to check.
QWidget* TWizardPageForm::StepsPanel(int person) const
{
    return m_steps.value(person);
}

// Creates a checkable button and registers it under its name, which is also what OnChoice
// receives. The name has to be unique on the page: a second insert would replace the first entry,
// and Refresh would no longer reach the older button.
QToolButton* TWizardPageForm::choice(QWidget* parent, const QString& name, const QString& caption,
                                     const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    // Qt emits clicked for a user's press but not for setChecked, so writing the state in Refresh
    // does not come back as a choice. The button has already toggled itself by the time this runs;
    // the next Refresh sets it to what the state says. The name is captured by value because the
    // argument is gone by then.
    connect(b, &QToolButton::clicked, this, [this, name] {
        if (OnChoice)
            OnChoice(name);
    });
    Buttons.insert(name, b);
    return b;
}

// Help buttons are left out of Buttons, so Refresh does not disable them as buttons the state does
// not know.
QToolButton* TWizardPageForm::help(QWidget* parent, const QString& symbol)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Pomoc"));
    b->setFixedSize(22, 22);
    b->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #9fb2c8; border-radius: 11px; background: #eef4fb;"
                                    " color: #2f5d93; font-weight: bold; }"));
    connect(b, &QToolButton::clicked, this, [this, symbol] {
        // ZAP3 has a callback of its own, while other symbols are handed on unchanged as the
        // document to open. With no callback assigned, the click does nothing.
        if (symbol == QLatin1String("ZAP3")) {
            if (OnZap3Help)
                OnZap3Help();
        } else if (OnHelpToDoc) {
            OnHelpToDoc(symbol);
        }
    });
    return b;
}

// Sets up the columns that the row helpers rely on: 0 for the button, 1 for the description, 2 for
// the count editor, 3 for its label and 4 for help. The layout is installed on body, so body must
// not have one yet.
TWizardPageForm::Grid TWizardPageForm::grid(QWidget* body)
{
    auto* g = new QGridLayout(body);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    // Only the description column takes up spare width, so buttons and editors keep their place at
    // the edges when the page is resized.
    g->setColumnStretch(1, 1);
    // The row counter travels with the layout. Each row helper takes the Grid by reference and
    // moves the counter on, so the order of calls is the order on screen.
    return Grid{g, 0};
}

// Adds the row of a main return: button, description and, if a symbol is given, a help button. The
// description and the help button are registered as followers, so Refresh hides them together with
// the button.
void TWizardPageForm::returnRow(Grid& g, QWidget* parent, const QString& name, const QString& caption,
                                const QString& desc, const QString& helpSymbol)
{
    QToolButton* b = choice(parent, name, caption);
    auto* d = new TORVHTLabel(desc, parent);
    g.layout->addWidget(b, g.row, 0, Qt::AlignTop);
    // Returns have no count editor, so the text spans columns 1 to 3 and leaves column 4 to the
    // help button.
    g.layout->addWidget(d, g.row, 1, 1, 3);
    Follower f{d, {name}, {}};
    m_followers.push_back(f);
    if (!helpSymbol.isEmpty()) {
        QToolButton* h = help(parent, helpSymbol);
        g.layout->addWidget(h, g.row, 4, Qt::AlignTop);
        // The last value sets alwaysEnabled: help on a form can still be opened while the form
        // itself cannot be chosen. Its visibility still follows the button.
        m_followers.push_back({h, {name}, {}, true});
    }
    ++g.row;
}

// Adds the row of an annex: button, description and, if editor is not empty, a spin box for the
// number of copies with its label. The spin box is shared by name, so a second row naming the same
// editor reuses it.
void TWizardPageForm::annexRow(Grid& g, QWidget* parent, const QString& name, const QString& caption,
                               const QString& desc, const QString& editor, const QString& countLabel)
{
    QToolButton* b = choice(parent, name, caption);
    auto* d = new TORVHTLabel(desc, parent);
    d->setWordWrap(true);
    g.layout->addWidget(b, g.row, 0, Qt::AlignTop);
    g.layout->addWidget(d, g.row, 1);
    m_followers.push_back({d, {name}, {}});
    // Records which buttons an editor belongs to. Refresh shows the editor while at least one of
    // them is visible, so a row that shares an editor must be added here as well.
    if (!editor.isEmpty())
        m_editorButtons[editor] << name;
    if (!editor.isEmpty()) {
        QSpinBox* e = Editors.value(editor);
        // The box and its label are made only for the first row that names the editor, which is
        // also where they are placed.
        if (!e) {
            e = new QSpinBox(parent);
            e->setObjectName(editor);
            e->setMinimum(1);
            e->setValue(1);
            e->setFixedWidth(52);
            // Connected after the starting value is set, so building the page reports no count.
            // Later changes made by Refresh are held back by a signal blocker, which leaves the
            // user's edits to reach OnCount.
            connect(e, &QSpinBox::valueChanged, this, [this, editor](int v) {
                if (OnCount)
                    OnCount(editor, v);
            });
            Editors.insert(editor, e);
            auto* l = new QLabel(countLabel, parent);
            g.layout->addWidget(e, g.row, 2, Qt::AlignTop);
            g.layout->addWidget(l, g.row, 3, Qt::AlignTop);
            // The label depends on the editor and not on this row's button, so it stays as long as
            // any button sharing the editor is visible.
            m_followers.push_back({l, {}, {editor}});
        }
    }
    ++g.row;
}

// Adds a small note about the given count editors. It has no button of its own: it is visible
// while at least one of those editors is, and enabled while at least one of them is.
void TWizardPageForm::infoRow(Grid& g, QWidget* parent, const QString& text, const QStringList& editors)
{
    auto* l = new TORVHTLabel(text, parent);
    l->setWordWrap(true);
    QFont f = l->font();
    // The size has to be 8, since HoverGrow reacts only to 8 on entry and 9 on leaving. Another
    // size here would switch the effect off or leave the label at the wrong size.
    f.setPointSize(8);
    f.setItalic(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #4b5b70;"));
    // The label is the filter's parent, so the filter is destroyed with it and needs no other
    // owner.
    l->installEventFilter(new HoverGrow(l));
    g.layout->addWidget(l, g.row++, 1, 1, 3);
    m_followers.push_back({l, {}, editors});
}

// The heading spans all five columns and is not registered as a follower, so it stays in place
// even when Refresh hides the rows beneath it.
void TWizardPageForm::headingRow(Grid& g, QWidget* parent, const QString& text)
{
    auto* l = new TORVHTLabel(text, parent);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    g.layout->addWidget(l, g.row++, 0, 1, 5);
}

// The button and its caption sit in a small widget of their own, so they stay side by side
// whatever the widths of the grid columns. Neither is a follower, so this help stays available
// whatever the state of the annexes.
void TWizardPageForm::helpRow(Grid& g, QWidget* parent, const QString& symbol, const QString& label)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(help(row, symbol));
    auto* l = new QLabel(label, row);
    l->setStyleSheet(QStringLiteral("color: #2f5d93;"));
    h->addWidget(l);
    h->addStretch(1);
    g.layout->addWidget(row, g.row++, 0, 1, 5);
}

// Adds the print layout list for the payment form. The list is registered under chooser, while its
// label follows the button of the row it belongs to, so both names are needed.
void TWizardPageForm::layoutRow(Grid& g, QWidget* parent, const QString& chooser, const QString& button)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* l = new QLabel(QStringLiteral("Format wydruku"), row);
    auto* c = new QComboBox(row);
    c->setObjectName(chooser);
    c->addItems(PaymentLayoutLines());
    // The second line is the starting choice until Refresh puts in the index held by the state.
    c->setCurrentIndex(1);
    // The activated signal fires only when the user picks a line, even the current one, and not
    // when the index is set by code.
    connect(c, &QComboBox::activated, this, [this, chooser](int line) {
        if (OnLayout)
            OnLayout(chooser, line);
    });
    Choosers.insert(chooser, c);
    h->addWidget(l);
    h->addWidget(c);
    h->addStretch(1);
    g.layout->addWidget(row, g.row++, 1, 1, 3);
    m_followers.push_back({l, {button}, {}});
}

// Creates a roll-out and wires it to the others of its group. The steps panel must exist before
// the call because the handler keeps its pointer. A hidden section is still filled by the
// builders, so its buttons are registered and refreshed like the rest.
TRollOut* TWizardPageForm::section(QVBoxLayout* into, QWidget* parent, const QString& caption, int group,
                                   QWidget* steps, bool hidden)
{
    auto* r = new TRollOut(caption, group, parent);
    into->addWidget(r);
    Sections.push_back(r);
    if (hidden)
        r->hide();
    // Opening a section closes the others with the same group number, so each group behaves like
    // an accordion. On the separate-spouses page, opening a section of the husband (group 1)
    // leaves the wife's (group 2) as they were.
    connect(r, &TRollOut::Expanded, this, [this](TRollOut* opened) {
        for (TRollOut* other : Sections)
            if (other != opened && other->GroupIndex() == opened->GroupIndex())
                other->SetCollapsed(true);
    });
    // The instructions share the space with the open section, so they show only while the whole
    // group is collapsed. The list is searched afresh each time, because closing one section says
    // nothing about its neighbours.
    connect(r, &TRollOut::CollapsedChanged, this, [this, group, steps] {
        bool anyOpen = false;
        for (TRollOut* s : Sections)
            anyOpen = anyOpen || (s->GroupIndex() == group && !s->Collapsed());
        if (steps)
            steps->setVisible(!anyOpen);
    });
    return r;
}

// Builds the three-step instructions. Step 2 is the same everywhere, while steps 1 and 3 come from
// the caller because they depend on whether a second spouse's tab follows.
QWidget* TWizardPageForm::stepsPanel(QWidget* parent, const QString& step1, const QString& step3)
{
    auto* p = new QWidget(parent);
    // The style sheet selects by this object name, so the border and background apply to the panel
    // and are not repeated around each label inside it.
    p->setObjectName(QStringLiteral("p_Info"));
    p->setStyleSheet(QStringLiteral("#p_Info { background: #fffbe8; border: 1px solid #e3d7a3; border-radius: 3px; }"));
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(10, 8, 10, 8);
    for (const QString& s :
         {step1,
          QStringLiteral("krok 2. Wybierz załączniki, klikając na tytułach powyżej, np. \"Odliczenia ...\", i "
                         "wciskając właściwe przyciski."),
          step3}) {
        auto* l = new QLabel(s, p);
        l->setWordWrap(true);
        v->addWidget(l);
    }
    auto* note = new TORVHTLabel(QStringLiteral("<i>Uwaga. Zawsze możesz później zmienić zeznanie i załączniki, "
                                                "wybierając z menu<br>\"<u>Pliki</u>\" w oknie głównym programu "
                                                "polecenie \"<u>Zmień zeznanie i załączniki</u>\"</i>"),
                                 p);
    note->setWordWrap(true);
    note->installEventFilter(new HoverGrow(note));
    QFont f = note->font();
    // Both callbacks start from f, copied before any hover, so repeated entries do not add up: a
    // 10 point note becomes 12 each time and returns to exactly 10.
    note->OnMouseEnter = [note, f] {
        QFont g = f;
        g.setPointSizeF(f.pointSizeF() + 2);
        note->setFont(g);
    };
    note->OnMouseLeave = [note, f] { note->setFont(f); };
    v->addWidget(note);
    return p;
}

// Fills host with the full set of returns and annexes for one person. It runs once for a single
// taxpayer and twice on the separate-spouses page, where the suffix keeps the two sets of names
// apart. Host must have no layout yet, and group must differ between the two spouses so that their
// sections open independently.
void TWizardPageForm::buildSingle(QWidget* host, const QString& sfx, const QString& person, int group)
{
    const bool separate = !sfx.isEmpty();
    // Turns a base name into this person's name: "b_PIT36" with "_op" gives "b_PIT36_op", and with
    // an empty suffix it stays "b_PIT36". The suffix is held by reference, so the lambda must not
    // be stored beyond this call.
    auto n = [&sfx](const char* base) { return QString::fromLatin1(base) + sfx; };
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    QString top = QStringLiteral(" Wybierz zeznanie(a) podatkowe:");
    if (sfx == QLatin1String("_op"))
        top = QStringLiteral(" Wybierz zeznania podatkowe MĘŻA:");
    if (sfx == QLatin1String("_om"))
        top = QStringLiteral(" Wybierz zeznania podatkowe ŻONY:");
    outer->addWidget(heading(top, host));
    auto* returns = new QWidget(host);
    Grid g = grid(returns);
    // The first group of rows holds the main returns. Both PIT 28 buttons carry the same caption,
    // so only their names, b_PIT28DG and b_PIT28N, tell them apart for OnChoice and Refresh.
    returnRow(g, returns, n("b_PIT36"), QStringLiteral("PIT 36"),
              QStringLiteral("<- Podatek progresywny (wg skali podatkowej)"), QStringLiteral("PIT36_20"));
    returnRow(g, returns, n("b_PIT37"), QStringLiteral("PIT 37"),
              QStringLiteral("<- Dla osób nieuzyskujących dochodów\r\n    z działalności gospodarczej..."),
              QStringLiteral("PIT37_20"));
    returnRow(g, returns, n("b_PIT36L"), QStringLiteral("PIT 36L"), QStringLiteral("<- Podatek liniowy 19%"),
              QStringLiteral("P36L_10"));
    returnRow(g, returns, n("b_PIT28DG"), QStringLiteral("PIT 28"),
              separate ? QStringLiteral("<- Działalność gospodarcza\r\n    lub najem na zasadzie ryczałtu")
                       : QStringLiteral("<- Działalność gospodarcza\r\n    i/lub najem na zasadzie ryczałtu"),
              QStringLiteral("P28_18"));
    returnRow(g, returns, n("b_PIT28N"), QStringLiteral("PIT 28"),
              separate ? QStringLiteral("<- Najem na zasadzie ryczałtu")
                       : QStringLiteral("<- Tylko najem na zasadzie ryczałtu"),
              QStringLiteral("P28_18"));
    returnRow(g, returns, n("b_PIT38"), QStringLiteral("PIT 38"), QStringLiteral("<- Dochody z papierów wartościowych"),
              QStringLiteral("PIT38_10"));
    returnRow(g, returns, n("b_PIT39"), QStringLiteral("PIT 39"),
              QStringLiteral("<- Dochody ze zbycia nieruchomości\n     i praw majątkowych"), QStringLiteral("PIT39_6"));
    // With no help symbol passed, this row gets no help button.
    returnRow(g, returns, n("b_PIT16A"), QStringLiteral("PIT 16A"),
              QStringLiteral("<- Karta podatkowa - deklaracja\n     o składkach na ubezpieczenie zdrowotne"));
    outer->addWidget(returns);

    auto* annexHead = new QLabel(QStringLiteral("Załączniki:"), host);
    annexHead->setStyleSheet(QStringLiteral("font-weight: bold; color: #1c3d66; padding-top: 4px;"));
    outer->addWidget(annexHead);
    // Created before the sections, which need its pointer, but added to the layout only after
    // them, so that it appears underneath. The husband's version sends the user on to the wife's
    // tab; the others end with the Akceptuj button.
    QWidget* steps = stepsPanel(host,
                                sfx == QLatin1String("_op")
                                    ? QStringLiteral("krok 1. Wybierz zeznanie męża, wciskając odpowiednie przyciski "
                                                     "u góry tego okna.")
                                    : QStringLiteral("krok 1. Wybierz zeznania, wciskając odpowiednie przyciski u "
                                                     "góry tego okna."),
                                sfx == QLatin1String("_op")
                                    ? QStringLiteral("krok 3. Wybierz zakładkę \"żona rozliczająca się osobno\" i w "
                                                     "niej powtórz czynności z wyborem formularzy.")
                                    : QStringLiteral("krok 3. Wciśnij przycisk Akceptuj znajdujący się w prawym "
                                                     "górnym narożniku tego okna."));
    m_steps.insert(group, steps);
    // The leading space lets the owner be appended straight to a description: "PIT-36" becomes
    // "PIT-36 męża", and for a single taxpayer nothing is added.
    const QString of = person.isEmpty() ? QString() : QLatin1Char(' ') + person;

    TRollOut* s1 = section(outer, host, QStringLiteral("&1. Odliczenia - PIT/D, PIT-2K, PIT/O, PIT/UZ"), group, steps);
    // A new Grid for each section body restarts the row counter at 0. Assigning to the same
    // variable is enough, since the earlier layout is owned by its own body.
    g = grid(s1->Body());
    if (separate)
        headingRow(g, s1->Body(), QStringLiteral("Odliczenia mieszkaniowe (wspólne)"));
    annexRow(g, s1->Body(), n("b_PITD"), QStringLiteral("PIT / D"),
             QStringLiteral("Informacja o odliczeniu wydatków mieszkaniowych"));
    annexRow(g, s1->Body(), n("b_PIT2K"), QStringLiteral("PIT-2K"),
             QStringLiteral("Podatnicy, którzy po raz pierwszy dokonują odliczeń z tytułu spłaty odsetek od kredytu "
                            "(pożyczki) mieszkaniowego,\r\nwraz z załącznikiem PIT/D składają załącznik PIT-2K."));
    helpRow(g, s1->Body(), QStringLiteral("PITD_24"),
            separate ? QStringLiteral("<< więcej o załączniku PIT/D") : QStringLiteral("<< o załączniku PIT/D"));
    // The PIT/O annex has two rows because copies for PIT-36 or 37 and copies for PIT-28 are
    // chosen and counted separately.
    annexRow(g, s1->Body(), n("b_PITO36"), QStringLiteral("PIT / O"),
             QStringLiteral("- Załącznik do <b>PIT-36 lub 37</b>") + of, n("e_IlePITO36"), QStringLiteral("<- Ile PIT/O"));
    annexRow(g, s1->Body(), n("b_PITO28"), QStringLiteral("PIT / O"), QStringLiteral("- Załącznik do <b>PIT-28</b>") + of,
             n("e_IlePITO28"), QStringLiteral("<- Ile PIT/O"));
    // For separate spouses the note stays visible while either PIT/O count does. On the single
    // page it depends on the PIT-36/37 count alone.
    infoRow(g, s1->Body(),
            QStringLiteral("Ilość PIT/O zależy od ilości darowizn i ilości dzieci.\nNa jednym PIT/O mieści się "
                           "informacja o 2 darowiznach i 5 dzieci."),
            separate ? QStringList{n("e_IlePITO36"), n("e_IlePITO28")} : QStringList{n("e_IlePITO36")});
    annexRow(g, s1->Body(), n("b_PITUZ36"), QStringLiteral("PIT / UZ"),
             QStringLiteral("- Załącznik załącza się, jeśli kwota odliczonej ulgi na dzieci jest mniejsza od "
                            "przysługującej."));
    helpRow(g, s1->Body(), QStringLiteral("PITO_20"),
            separate ? QStringLiteral("<< więcej o załączniku PIT/O") : QStringLiteral("<< o załączniku PIT/O"));
    // Lists the buttons that make Refresh mark this section's title, which shows a choice even
    // when the section is collapsed. A button added to the section needs its name here too if it
    // is to count.
    m_sectionButtons[s1] = {n("b_PITD"), n("b_PIT2K"), n("b_PITO36"), n("b_PITO28"), n("b_PITUZ36")};

    TRollOut* s2 =
        section(outer, host, QStringLiteral("&2. Działalność gospodarcza - PIT/B, PIT/Z, PIT-28/A, PIT-28/B"), group, steps);
    g = grid(s2->Body());
    // The PIT/B for PIT-36 has a number of copies, while the one for PIT-36L below passes no
    // editor and is simply on or off.
    annexRow(g, s2->Body(), n("b_PITB36"), QStringLiteral("PIT / B"), QStringLiteral("- Załącznik do <b>PIT-36</b>") + of,
             n("e_ILEPITB"), QStringLiteral("<- Ile PIT/B"));
    annexRow(g, s2->Body(), n("b_PITB"), QStringLiteral("PIT / B"), QStringLiteral("- Załącznik do <b>PIT-36L</b>") + of);
    infoRow(g, s2->Body(),
            QStringLiteral("Na jednym PIT/B mieści się informacja o dwóch\r\ndziałalnościach gospodarczych i udziałach "
                           "w trzech spółkach."),
            {n("e_ILEPITB")});
    annexRow(g, s2->Body(), n("b_PITZ"), QStringLiteral("PIT / Z"),
             QStringLiteral("- Dodatkowa informacja o działalności\r\nobjętej zwolnieniem."));
    annexRow(g, s2->Body(), n("b_PIT28A"), QStringLiteral("PIT-28/A"), QStringLiteral("<- Działalność na własne nazwisko"),
             n("e_ilePIT28A"), QStringLiteral("<- Ile PIT-28/A"));
    infoRow(g, s2->Body(),
            QStringLiteral("Na egzemplarzu PIT-28/A mieści się jedna\r\ninformacja o działalności gospodarczej."),
            {n("e_ilePIT28A")});
    annexRow(g, s2->Body(), n("b_PIT28B"), QStringLiteral("PIT-28/B"),
             QStringLiteral("<- Działalność w spółkach cywilnych"), n("e_ilePIT28B"), QStringLiteral("<- Ile PIT-28/B"));
    infoRow(g, s2->Body(),
            QStringLiteral("Na egzemplarzu PIT-28/B mieszczą się dwie\r\ninformacje o udziałach w spółkach."),
            {n("e_ilePIT28B")});
    m_sectionButtons[s2] = {n("b_PITB36"), n("b_PITB"), n("b_PITZ"), n("b_PIT28A"), n("b_PIT28B")};

    TRollOut* s3 = section(outer, host, QStringLiteral("&3. Dochody zagraniczne, dochody dzieci - PIT/ZG, PIT/M"),
                           group, steps);
    g = grid(s3->Body());
    annexRow(g, s3->Body(), n("b_PITM"), QStringLiteral("PIT / M"),
             QStringLiteral("- Informacja o dochodach małoletnich\r\ndzieci, podlegających łącznemu opoda-\r\n"
                            "tkowaniu z dochodami rodziców."),
             n("e_IlePITM"), QStringLiteral("<- Ile PIT/M"));
    infoRow(g, s3->Body(),
            QStringLiteral("PIT/M zawiera informację o dochodach wszystkich \r\ndzieci, do których stosuje się te same "
                           "prawa rodziców."),
            {n("e_IlePITM")});
    headingRow(g, s3->Body(), QStringLiteral("Informacja o dochodach z zagranicy:"));
    annexRow(g, s3->Body(), n("b_PITZG"), QStringLiteral("PIT / ZG"), QStringLiteral("- Załącznik do <b>PIT-36</b>") + of,
             n("e_IlePITZG"), QStringLiteral("<- Ile PIT/ZG"));
    annexRow(g, s3->Body(), n("b_PITZG36L"), QStringLiteral("PIT / ZG"),
             QStringLiteral("- Załącznik do <b>PIT-36L</b>") + of, n("e_IlePITZG36L"), QStringLiteral("<- Ile PIT/ZG"));
    annexRow(g, s3->Body(), n("b_PITZG38"), QStringLiteral("PIT / ZG"),
             QStringLiteral("- Załącznik do <b>PIT-38</b>") + of, n("e_IlePITZG38"), QStringLiteral("<- Ile PIT/ZG"));
    annexRow(g, s3->Body(), n("b_PITZG39"), QStringLiteral("PIT / ZG"),
             QStringLiteral("- Załącznik do <b>PIT-39</b>") + of, n("e_ilePITZG39"), QStringLiteral("<- Ile PIT/ZG"));
    // One note serves four count editors and disappears only when all four are hidden. Names are
    // compared with letter case, so e_ilePITZG39 has to keep its small "i" here and in the row
    // above.
    infoRow(g, s3->Body(),
            QStringLiteral("Na egzemplarzu PIT/ZG mieści się informacja\r\no dochodach uzyskanych w jednym kraju."),
            {n("e_IlePITZG"), n("e_IlePITZG36L"), n("e_IlePITZG38"), n("e_ilePITZG39")});
    helpRow(g, s3->Body(), QStringLiteral("PITZG_5"), QStringLiteral("<< o załączniku PIT/ZG"));
    m_sectionButtons[s3] = {n("b_PITM"), n("b_PITZG"), n("b_PITZG36L"), n("b_PITZG38"), n("b_PITZG39")};

    TRollOut* s4 = section(outer, host, QStringLiteral("&4. Zgłoszenie aktualizacyjne ZAP-3, Przelew / wpłata podatku"),
                           group, steps);
    g = grid(s4->Body());
    annexRow(g, s4->Body(), n("b_Prz"), QStringLiteral("Przelew podatkowy"),
             QStringLiteral("- Przelew / wpłata podatku na rachunek urzędu skarbowego"));
    // annexRow passes no hint, so the tooltip is added afterwards. The row has to come first:
    // without it the lookup gives null and the call would go through a null pointer.
    Buttons.value(n("b_Prz"))->setToolTip(QStringLiteral("Przelew lub wpłata podatku"));
    layoutRow(g, s4->Body(), n("c_prz"), n("b_Prz"));
    annexRow(g, s4->Body(), n("b_ZAP3"), QStringLiteral("ZAP-3"),
             QStringLiteral("- Zgłoszenie aktualizacyjne osoby fizycznej będącej podatnikiem"));
    annexRow(g, s4->Body(), n("b_ZAP3old"), QStringLiteral("ZAP-3"), QStringLiteral("(aktualny do 6 kwietnia)"));
    helpRow(g, s4->Body(), QStringLiteral("ZAP3"), QStringLiteral("<< przeznaczenie zgłoszenia ZAP-3"));
    m_sectionButtons[s4] = {n("b_Prz"), n("b_ZAP3"), n("b_ZAP3old")};

    // Passing true creates the section hidden. Its rows are still registered, so the state can
    // hold and update the SSE choices.
    TRollOut* sse = section(
        outer, host, QStringLiteral("&3. Działalność gospodarcza na terenie specjalnej strefy ekonomicznej - SSE"),
        group, steps, true);
    g = grid(sse->Body());
    annexRow(g, sse->Body(), n("b_SSER"), QStringLiteral("SSE-R"), QStringLiteral("- Informacja o dochodach z SSE"));
    annexRow(g, sse->Body(), n("b_SSERA"), QStringLiteral("SSE-R/A"), QString(), n("e_ileSSERA"), QString());
    annexRow(g, sse->Body(), n("b_SSEA"), QStringLiteral("SSE / A"), QString(), n("e_IleSSEA"), QString());
    headingRow(g, sse->Body(), QStringLiteral("Wzory formularzy SSE obowiązujące do 13 stycznia 2012r.!"));
    m_sectionButtons[sse] = {n("b_SSER"), n("b_SSERA"), n("b_SSEA")};

    outer->addWidget(steps);
    // Takes the spare height at the bottom, so collapsed sections stay together at the top instead
    // of spreading over the page.
    outer->addStretch(1);
}

// Builds the page for spouses who file together. Names ending in _w belong to the joint return,
// while _p and _m stand for the taxpayer and the spouse. All sections use group 1, so only one of
// them is open at a time across both people.
void TWizardPageForm::buildJoint()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addWidget(heading(QStringLiteral(" Wybierz WSPÓLNE zeznanie podatkowe i załączniki:"), this));
    auto* top = new QWidget(this);
    Grid g = grid(top);
    returnRow(g, top, QStringLiteral("b_PIT36_w"), QStringLiteral("PIT 36"),
              QStringLiteral("<- Podatek progresywny (wg skali podatkowej)"), QStringLiteral("PIT36_20"));
    returnRow(g, top, QStringLiteral("b_PIT37_w"), QStringLiteral("PIT 37"),
              QStringLiteral("<- Dla osób nieuzyskujących dochodów\r\n    z działalności gospodarczej..."),
              QStringLiteral("PIT37_20"));
    // This box is reached through cb_6a and is not in Buttons, so Refresh leaves it alone. It
    // takes a grid row of its own below the two returns.
    cb_6a = new QCheckBox(QStringLiteral("Rozliczenie, o którym mowa w art.6a ust.1 ustawy (małżonek zmarł w trakcie "
                                         "lub po roku podatkowym)"),
                          top);
    g.layout->addWidget(cb_6a, g.row++, 0, 1, 5);
    outer->addWidget(top);
    QWidget* steps = stepsPanel(
        this, QStringLiteral("krok 1. Wybierz zeznania, wciskając odpowiednie przyciski u góry tego okna."),
        QStringLiteral("krok 3. Wciśnij przycisk Akceptuj znajdujący się w prawym górnym narożniku tego okna."));
    m_steps.insert(1, steps);
    const QString taxpayer =
        QStringLiteral("<font color=\"$0000FF\"><u><b>Załączniki PODATNIKA:</u></b></font>");
    const QString spouse = QStringLiteral("<font color=\"$0000FF\"><u><b>Załączniki MAŁŻONKA:</u></b></font>");

    // Two columns, the taxpayer's and the spouse's; each fills its own grid.
    auto twoColumns = [this](TRollOut* s, const std::function<void(Grid&, QWidget*, const QString&)>& fill,
                             const QString& headP, const QString& headM) {
        // The layout goes on the section body itself, so this must run once per section and cannot
        // be combined with a grid() call on the same body.
        auto* h = new QHBoxLayout(s->Body());
        h->setContentsMargins(0, 0, 0, 0);
        // Pass 0 builds the left column with "_p" and pass 1 the right one with "_m". The same
        // fill function runs for both, so a base name such as "b_PITM" yields b_PITM_p and
        // b_PITM_m.
        for (int person = 0; person < 2; ++person) {
            auto* col = new QWidget(s->Body());
            Grid g = grid(col);
            headingRow(g, col, person == 0 ? headP : headM);
            fill(g, col, person == 0 ? QStringLiteral("_p") : QStringLiteral("_m"));
            // The empty row after the last one takes the spare height, so the rows of both columns
            // start at the top even when one column is shorter.
            g.layout->setRowStretch(g.row, 1);
            // Equal stretch factors share the width evenly between the two people.
            h->addWidget(col, 1);
        }
    };

    TRollOut* s0 = section(outer, this, QStringLiteral("&0. Dodatkowe zeznania - PIT-38, PIT-39 i PIT-28"), 1, steps);
    twoColumns(
        s0,
        [this](Grid& g, QWidget* col, const QString& sfx) {
            // These are whole returns filed beside the joint one, so they use returnRow and have
            // no count. No help symbol is passed, so column 4 stays empty.
            returnRow(g, col, QStringLiteral("b_PIT28N") + sfx, QStringLiteral("PIT 28"),
                      QStringLiteral("<- Wynajem na zasadzie ryczałtu"));
            returnRow(g, col, QStringLiteral("b_PIT38") + sfx, QStringLiteral("PIT 38"),
                      QStringLiteral("<- Dochody z papierów wartościowych"));
            returnRow(g, col, QStringLiteral("b_PIT39") + sfx, QStringLiteral("PIT 39"),
                      QStringLiteral("<- Dochody ze zbycia nieruchomości\n     i praw majątkowych"));
        },
        QStringLiteral("Zeznania PODATNIKA:"), QStringLiteral("Zeznania MAŁŻONKA:"));
    // The marking covers both columns: one choice made by either person is enough to mark the
    // section title.
    m_sectionButtons[s0] = {QStringLiteral("b_PIT28N_p"), QStringLiteral("b_PIT28N_m"), QStringLiteral("b_PIT38_p"),
                            QStringLiteral("b_PIT38_m"), QStringLiteral("b_PIT39_p"), QStringLiteral("b_PIT39_m")};

    TRollOut* s1 = section(outer, this,
                           QStringLiteral("&1. Odliczenia - PIT/D, PIT-2K, PIT/O, PIT/UZ - załączniki wspólne"), 1, steps);
    g = grid(s1->Body());
    annexRow(g, s1->Body(), QStringLiteral("b_PITD_w"), QStringLiteral("PIT / D"),
             QStringLiteral("Informacja o odliczeniu wydatków mieszkaniowych"));
    annexRow(g, s1->Body(), QStringLiteral("b_PIT2K_w"), QStringLiteral("PIT-2K"),
             QStringLiteral("Podatnicy, którzy po raz pierwszy dokonują odliczeń z tytułu spłaty odsetek od kredytu "
                            "(pożyczki) mieszkaniowego,\r\nwraz z załącznikiem PIT/D składają załącznik PIT-2K."));
    helpRow(g, s1->Body(), QStringLiteral("PITD_24"), QStringLiteral("<< więcej o załączniku PIT/D"));
    annexRow(g, s1->Body(), QStringLiteral("b_PITO_w"), QStringLiteral("PIT / O"),
             QStringLiteral("- Załącznik do <b>PIT-36 lub 37</b>"), QStringLiteral("e_IlePITO_w"),
             QStringLiteral("<- Ile PIT/O"));
    // The PIT/O annexes to PIT-28 are split by person even in this shared section, since each
    // spouse files a PIT-28 separately. Their suffixes are _wp and _wm, not the _p and _m used by
    // twoColumns.
    annexRow(g, s1->Body(), QStringLiteral("b_PITO28_wp"), QStringLiteral("PIT / O"),
             QStringLiteral("- Załącznik do <b>PIT-28 PODATNIKA</b>"), QStringLiteral("e_IlePITO28_wp"),
             QStringLiteral("<- Ile PIT/O"));
    annexRow(g, s1->Body(), QStringLiteral("b_PITO28_wm"), QStringLiteral("PIT / O"),
             QStringLiteral("- Załącznik do <b>PIT-28 MAŁŻONKA</b>"), QStringLiteral("e_IlePITO28_wm"),
             QStringLiteral("<- Ile PIT/O"));
    infoRow(g, s1->Body(),
            QStringLiteral("Ilość PIT/O zależy od ilości darowizn i ilości dzieci.\nNa jednym PIT/O mieści się "
                           "informacja o 2 darowiznach i 5 dzieci."),
            {QStringLiteral("e_IlePITO_w"), QStringLiteral("e_IlePITO28_wp"), QStringLiteral("e_IlePITO28_wm")});
    annexRow(g, s1->Body(), QStringLiteral("b_PITUZ_w"), QStringLiteral("PIT / UZ"),
             QStringLiteral("- Załącznik załącza się, jeśli kwota odliczonej ulgi na dzieci jest mniejsza od "
                            "przysługującej."));
    helpRow(g, s1->Body(), QStringLiteral("PITO_20"), QStringLiteral("<< więcej o załączniku PIT/O"));
    m_sectionButtons[s1] = {QStringLiteral("b_PITD_w"), QStringLiteral("b_PIT2K_w"), QStringLiteral("b_PITO_w"),
                            QStringLiteral("b_PITO28_wp"), QStringLiteral("b_PITO28_wm"), QStringLiteral("b_PITUZ_w")};

    TRollOut* s2 = section(outer, this, QStringLiteral("&2. Działalność gospodarcza - PIT/B, PIT/Z, PIT-28/A"), 1, steps);
    twoColumns(
        s2,
        [this](Grid& g, QWidget* col, const QString& sfx) {
            annexRow(g, col, QStringLiteral("b_PITB") + sfx, QStringLiteral("PIT / B"),
                     QStringLiteral("- Informacja o działalnościach"), QStringLiteral("e_ILEPITB") + sfx,
                     QStringLiteral("Ile PIT/B"));
            annexRow(g, col, QStringLiteral("b_PITZ") + sfx, QStringLiteral("PIT / Z"),
                     QStringLiteral("- Dodatkowa informacja o działalności\r\nobjętej zwolnieniem."));
            headingRow(g, col, QStringLiteral("Dochody z najmu / dzierżawy rozliczanego na PIT-28"));
            // The two editor names differ in the case of one letter, e_ilePIT28A_p against
            // e_IlePIT28A_m, so they cannot be formed by adding the suffix to one base. The same
            // value goes to the row and to the note, which keeps the two linked.
            const QString e = sfx == QLatin1String("_p") ? QStringLiteral("e_ilePIT28A_p") : QStringLiteral("e_IlePIT28A_m");
            annexRow(g, col, QStringLiteral("b_PIT28A") + sfx, QStringLiteral("PIT-28/A"),
                     QStringLiteral("- Załącznik do PIT-28"), e, QStringLiteral("<- Ile PIT-28/A"));
            infoRow(g, col, QStringLiteral("Na egzemplarzu PIT-28/A mieści się jedna informacja o najmie"), {e});
        },
        taxpayer, spouse);
    m_sectionButtons[s2] = {QStringLiteral("b_PITB_p"), QStringLiteral("b_PITB_m"), QStringLiteral("b_PITZ_p"),
                            QStringLiteral("b_PITZ_m"), QStringLiteral("b_PIT28A_p"), QStringLiteral("b_PIT28A_m")};

    TRollOut* s3 = section(outer, this, QStringLiteral("&3. Dochody zagraniczne, dochody dzieci - PIT/ZG, PIT/M"), 1, steps);
    twoColumns(
        s3,
        [this](Grid& g, QWidget* col, const QString& sfx) {
            annexRow(g, col, QStringLiteral("b_PITM") + sfx, QStringLiteral("PIT / M"),
                     QStringLiteral("- Informacja o dochodach małoletnich dzieci"), QStringLiteral("e_IlePITM") + sfx,
                     QStringLiteral("<- Ile PIT/M"));
            headingRow(g, col, QStringLiteral("Dochody z zagranicy:"));
            annexRow(g, col, QStringLiteral("b_PITZG") + sfx, QStringLiteral("PIT / ZG"),
                     QStringLiteral("- Załącznik do <b>PIT-36</b>"), QStringLiteral("e_IlePITZG") + sfx,
                     QStringLiteral("<- Ile PIT/ZG"));
            annexRow(g, col, QStringLiteral("b_PITZG38") + sfx, QStringLiteral("PIT / ZG"),
                     QStringLiteral("- Załącznik do <b>PIT-38</b>"), QStringLiteral("e_IlePITZG38") + sfx,
                     QStringLiteral("<- Ile PIT/ZG"));
            annexRow(g, col, QStringLiteral("b_PITZG39") + sfx, QStringLiteral("PIT / ZG"),
                     QStringLiteral("- Załącznik do <b>PIT-39</b>"), QStringLiteral("e_IlePITZG39") + sfx,
                     QStringLiteral("<- Ile PIT/ZG"));
            // The three names are built from the same bases as the rows above, so each column's
            // note depends only on that person's editors.
            infoRow(g, col,
                    QStringLiteral("Na egzemplarzu PIT/ZG mieści się informacja\r\no dochodach uzyskanych w jednym kraju."),
                    {QStringLiteral("e_IlePITZG") + sfx, QStringLiteral("e_IlePITZG38") + sfx,
                     QStringLiteral("e_IlePITZG39") + sfx});
        },
        taxpayer, spouse);
    m_sectionButtons[s3] = {QStringLiteral("b_PITM_p"),    QStringLiteral("b_PITM_m"),    QStringLiteral("b_PITZG_p"),
                            QStringLiteral("b_PITZG_m"),   QStringLiteral("b_PITZG38_p"), QStringLiteral("b_PITZG38_m"),
                            QStringLiteral("b_PITZG39_p"), QStringLiteral("b_PITZG39_m")};

    TRollOut* s4 = section(outer, this, QStringLiteral("&4. Zgłoszenie aktualizacyjne ZAP-3, Przelew / wpłata podatku"),
                           1, steps);
    g = grid(s4->Body());
    annexRow(g, s4->Body(), QStringLiteral("b_Prz_w"), QStringLiteral("Przelew podatkowy"),
             QStringLiteral("- Przelew / wpłata podatku na rachunek urzędu skarbowego"));
    layoutRow(g, s4->Body(), QStringLiteral("c_prz_w"), QStringLiteral("b_Prz_w"));
    // The payment row above is shared, but ZAP-3 is a notification about one person, so there is a
    // separate pair of buttons for the taxpayer and for the spouse.
    annexRow(g, s4->Body(), QStringLiteral("b_ZAP3_p"), QStringLiteral("ZAP-3"),
             QStringLiteral("- Zgłoszenie aktualizacyjne osoby fizycznej"));
    annexRow(g, s4->Body(), QStringLiteral("b_ZAP3old_p"), QStringLiteral("ZAP-3"), QStringLiteral("(aktualny do 6 kwietnia)"));
    annexRow(g, s4->Body(), QStringLiteral("b_ZAP3_m"), QStringLiteral("ZAP-3"),
             QStringLiteral("- Zgłoszenie aktualizacyjne małżonka"));
    annexRow(g, s4->Body(), QStringLiteral("b_ZAP3old_m"), QStringLiteral("ZAP-3"), QStringLiteral("(aktualny do 6 kwietnia)"));
    helpRow(g, s4->Body(), QStringLiteral("ZAP3"), QStringLiteral("<< przeznaczenie zgłoszenia ZAP-3"));
    m_sectionButtons[s4] = {QStringLiteral("b_Prz_w"), QStringLiteral("b_ZAP3_p"), QStringLiteral("b_ZAP3_m")};

    // Created hidden like the SSE section below. Its button carries no person suffix, because
    // there is a single authorisation, given by the spouse to the taxpayer.
    TRollOut* s5 = section(outer, this,
                           QStringLiteral("&5. UPL-1 Pełnomocnictwo do podpisywania deklaracji składanej za pomocą "
                                          "środków komunikacji elektronicznej"),
                           1, steps, true);
    g = grid(s5->Body());
    annexRow(g, s5->Body(), QStringLiteral("b_UPL1"), QStringLiteral("UPL-1"),
             QStringLiteral("- Małżonek upoważnia podatnika do wysłania wspólnego zeznania do systemu e-Deklaracje."));
    TRollOut* sse = section(
        outer, this, QStringLiteral("&6. Działalność gospodarcza na terenie specjalnej strefy ekonomicznej - SSE"), 1,
        steps, true);
    twoColumns(
        sse,
        [this](Grid& g, QWidget* col, const QString& sfx) {
            annexRow(g, col, QStringLiteral("b_SSER") + sfx, QStringLiteral("SSE-R"), QString());
            annexRow(g, col, QStringLiteral("b_SSERA") + sfx, QStringLiteral("SSE-R/A"), QString(),
                     QStringLiteral("e_ileSSERA") + sfx, QString());
            annexRow(g, col, QStringLiteral("b_SSEA") + sfx, QStringLiteral("SSE / A"), QString(),
                     QStringLiteral("e_IleSSEA") + sfx, QString());
        },
        taxpayer, spouse);
    outer->addWidget(steps);
    outer->addStretch(1);
    // The additional returns start open. This comes last, when all sections are in the list, so
    // the handlers set up in section() work on the complete group.
    s0->SetCollapsed(false);
}

// Builds three tabs: a full single-person page for the husband, one for the wife, and an
// explanation for couples who must file as two single taxpayers. The first two share buildSingle
// and differ in suffix, wording and group.
void TWizardPageForm::buildSeparate()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(this);
    PageControl2->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 230px; padding: 5px; }"));
    outer->addWidget(PageControl2);
    // Without scroll buttons the tab bar does not hide tabs behind arrows, so all three titles
    // stay in view.
    PageControl2->setUsesScrollButtons(false);
    // Each spouse's page scrolls on its own; the third tab needs no scrolling.
    auto spousePage = [this](const QString& sfx, const QString& person, int group) {
        auto* scroll = new QScrollArea(PageControl2);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* page = new QWidget(scroll);
        // The page must have its layout before it is given to the scroll area, because Qt does not
        // show contents laid out after setWidget. Hence buildSingle runs first.
        buildSingle(page, sfx, person, group);
        scroll->setWidget(page);
        return scroll;
    };
    // Groups 1 and 2 keep the accordions apart and are also the keys under which StepsPanel finds
    // each spouse's instructions.
    PageControl2->addTab(spousePage(QStringLiteral("_op"), QStringLiteral("męża"), 1),
                         QStringLiteral("MĄŻ rozliczający się osobno"));
    PageControl2->addTab(spousePage(QStringLiteral("_om"), QStringLiteral("żony"), 2),
                         QStringLiteral("ŻONA rozliczająca się osobno"));
    auto* third = new QWidget(PageControl2);
    auto* v = new QVBoxLayout(third);
    v->setContentsMargins(24, 24, 24, 24);
    for (const char* line :
         {"W przypadku gdy małżeństwo zostało:", "* zawiązane w trakcie roku podatkowego",
          "* rozwiązane w trakcie roku podatkowego (nie licząc śmierci małżonka)",
          "* została orzeczona prawomocna separacja", "", "Należy wypełnić dwa odrębne zeznania Podatnika"})
        v->addWidget(new QLabel(QString::fromUtf8(line), third));
    auto* ok = new QPushButton(QStringLiteral("OK"), third);
    ok->setFixedWidth(90);
    // The button changes nothing on this page. It only tells the owner, which decides how to move
    // to the single taxpayer page.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OnSingleTaxpayerPage)
            OnSingleTaxpayerPage();
    });
    v->addWidget(ok);
    cb_Separacja = new QCheckBox(QStringLiteral("Orzeczono separację..."), third);
    cb_Separacja->setToolTip(
        QStringLiteral("Jeśli małżonkowe są w separacji\r\nnależy wypełnić dwa odrębne zeznania podatników."));
    // The box is created but kept hidden; it stays reachable through cb_Separacja, and Refresh
    // does not touch it.
    cb_Separacja->hide();
    v->addWidget(cb_Separacja);
    v->addStretch(1);
    PageControl2->addTab(third, QStringLiteral("Nowożeńcy, rozwiedzieni lub w separacji"));
    // Connected after the tabs are in place, because adding the first tab already changes the
    // current index and would otherwise count as a switch. For the same reason the call below,
    // which selects the tab already current, reports nothing.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (OnSpouseTabChanged)
            OnSpouseTabChanged();
    });
    PageControl2->setCurrentIndex(0);
}

// Copies the state into the widgets and can be called as often as needed. It works in order:
// buttons, editors and choosers first, then the labels that depend on them, then the section
// marks. Visibility of dependent widgets is worked out from the state and not from the widgets.
void TWizardPageForm::Refresh(const TWizardPageState& state)
{
    for (auto it = Buttons.begin(); it != Buttons.end(); ++it) {
        const TChoiceButton* b = state.Button(it.key());
        QToolButton* w = it.value();
        // A button the state does not know is disabled but not hidden, and its checked flag is
        // left as it was.
        if (!b) {
            w->setEnabled(false);
            continue;
        }
        // The blocker lasts until the end of this loop pass, so nothing listening to the button
        // hears a change that came from the state.
        const QSignalBlocker block(w);
        w->setChecked(b->Down);
        w->setEnabled(b->Enabled);
        w->setVisible(b->Visible);
    }
    for (auto it = Editors.begin(); it != Editors.end(); ++it) {
        const TCountEditor* e = state.Editor(it.key());
        if (!e)
            continue;
        // Needed here because both setRange and setValue can emit valueChanged, which would report
        // the state's own number through OnCount as if the user had typed it.
        const QSignalBlocker block(it.value());
        // The range must be set before the value. If the box still allowed 1 to 5 and the state
        // held 12 with a maximum of 20, setting the value first would cut it to 5.
        it.value()->setRange(int(e->MinValue), int(e->MaxValue));
        // Rounds to the nearest whole number where a plain cast would cut off: 2.9999 becomes 3,
        // not 2.
        it.value()->setValue(int(std::lround(e->Value)));
        it.value()->setEnabled(e->Enabled);
    }
    for (auto it = Choosers.begin(); it != Choosers.end(); ++it) {
        const TLayoutChooser* c = state.Chooser(it.key());
        if (!c)
            continue;
        // A chooser the state does not know was skipped above and keeps its line. For the others,
        // the blocker silences the index change.
        const QSignalBlocker block(it.value());
        it.value()->setCurrentIndex(c->ItemIndex);
        it.value()->setEnabled(c->Enabled);
    }
    // An editor shows while one of its buttons does; its labels with it.
    auto editorVisible = [this, &state](const QString& editor) {
        // Asks the state because a widget's own isVisible is false whenever a parent is hidden,
        // for example inside a collapsed section. Buttons the state does not know do not count, so
        // an editor with only such buttons is hidden.
        for (const QString& n : m_editorButtons.value(editor))
            if (const TChoiceButton* b = state.Button(n); b && b->Visible)
                return true;
        return false;
    };
    // This runs over all editors, including those skipped above, so an editor without state keeps
    // its value but still follows its buttons.
    for (auto it = Editors.begin(); it != Editors.end(); ++it)
        it.value()->setVisible(editorVisible(it.key()));
    for (const Follower& f : m_followers) {
        // A follower is enabled if any of its sources is. Help buttons start with true here, so
        // nothing below can disable them.
        bool on = f.alwaysEnabled;
        // With a button listed, the start value is true, so a label whose button the state does
        // not know stays visible, as that button does. With only editors listed it starts false
        // and needs a visible editor to turn it on.
        bool visible = f.buttons.isEmpty() ? false : true;
        for (const QString& n : f.buttons)
            if (const TChoiceButton* b = state.Button(n)) {
                on = on || b->Enabled;
                // The button's own flag replaces the start value instead of being combined with
                // it, since true could otherwise not become false. The row helpers list at most
                // one button per follower.
                visible = b->Visible;
            }
        for (const QString& n : f.editors) {
            if (const TCountEditor* e = state.Editor(n))
                on = on || e->Enabled;
            // Editors are combined with "or": for a note on two counts, the first hidden and the
            // second visible, the result goes from false to true and the note shows.
            visible = visible || editorVisible(n);
        }
        f.widget->setEnabled(on);
        f.widget->setVisible(visible);
    }
    // Runs for sections that have a list of names. One active button is enough for a mark, and a
    // section with none is unmarked again, so marks do not linger after a choice is withdrawn.
    for (auto it = m_sectionButtons.begin(); it != m_sectionButtons.end(); ++it) {
        bool marked = false;
        for (const QString& n : it.value())
            marked = marked || IsButtonActive(state.Button(n));
        it.key()->SetMarked(marked);
    }
}

} // namespace orv
