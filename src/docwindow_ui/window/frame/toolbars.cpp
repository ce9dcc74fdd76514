// The tool bars: buttons and the page, box and scale selectors.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow_ui/window/frame/framesupport.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QToolBar>

namespace orv {

using namespace frame_detail;

namespace {

// A selector of the tool bars: 15 rows, as wide as minChars characters.
QComboBox* selector(QComboBox* c, const char* name, const QString& hint, int minChars)
{
    c->setObjectName(QString::fromLatin1(name));
    c->setToolTip(hint);
    c->setMaxVisibleItems(15);
    c->setMinimumContentsLength(minChars);
    // The width follows minChars and not the longest entry, so refilling a list does not shift the
    // bar.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

} // namespace

// Makes the four bars, with their actions and selectors. The selectors created here are used
// without a null test by the page, box and scale methods, so this has to run before any of them.
void TFormulWindowFrame::buildToolBars()
{
    auto bar = [this](const char* name, const QString& title) {
        auto* b = new QToolBar(title, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    tb_Buttons = bar("tb_Buttons", QStringLiteral("Przyciski"));
    // These actions are looked up by name, so they must have been created before the bars.
    for (const char* n : {"menu_Save", "menu_Print", "menu_UndoData", "menu_RedoData"})
        tb_Buttons->addAction(Action(QString::fromLatin1(n)));
    tb_Buttons->addSeparator();
    QAction* icons = addAction(nullptr, QStringLiteral("b_Icons"), QStringLiteral("Miniaturki"), {}, true);
    icons->setToolTip(QStringLiteral("Wyświetla lub chowa widok miniaturek"));
    connect(icons, &QAction::triggered, this, [this] {
        // The new state comes from whether the thumbnails are shown now, not from the button's
        // check mark, so the two cannot drive each other apart.
        SetIconsVisible(!IconsVisible());
        PostFrameAction(7);
    });
    tb_Buttons->addAction(icons);
    QAction* cols = addAction(nullptr, QStringLiteral("b_ColCount"), QStringLiteral("2 kolumny"), {}, true);
    cols->setToolTip(QStringLiteral("Przełącza wyświetlanie 1 / 2 kolumny"));
    connect(cols, &QAction::triggered, this, [this] {
        // Switches between 1 and 2 columns; SetColCount() then sets the check mark from the value
        // it kept.
        SetColCount(FColCount > 1 ? 1 : 2);
        PostFrameAction(7);
    });
    tb_Buttons->addAction(cols);
    // The same switch, kept for the next runs.
    QAction* hintsButton = addAction(nullptr, QStringLiteral("b_FieldHint"), QStringLiteral("Opisy pól"), {}, true);
    hintsButton->setToolTip(QStringLiteral("Otwiera lub zamyka opisy pól"));
    connect(hintsButton, &QAction::triggered, this, [this](bool on) {
        SetFieldsHints(on);
        setParam(QStringLiteral("FieldsHints"), on);
    });
    tb_Buttons->addAction(hintsButton);

    tb_GoToPage = bar("tb_GoToPage", QStringLiteral("Strona"));
    tb_GoToPage->addWidget(new QLabel(QStringLiteral(" Strona: "), tb_GoToPage));
    QAction* prev = addAction(nullptr, QStringLiteral("b_PrevPage"), QStringLiteral("◀"), [this] { PrevPage(); });
    prev->setToolTip(QStringLiteral("Poprzednia strona"));
    tb_GoToPage->addAction(prev);
    l_Pages = selector(new QComboBox(tb_GoToPage), "l_Pages", QStringLiteral("Skok do strony dokumentu"), 3);
    // Runs on a user's pick and on the signal that PrevPage() and NextPage() send themselves.
    // Filling the list does not get here, as changes made by code do not emit activated().
    connect(l_Pages, &QComboBox::activated, this, [this](int i) {
        if (NoClick_l_Pages || i < 0 || !FormulWindow0)
            return;
        // The page comes from the entry's text, not its index: with entries "4" and "5", index 1
        // goes to page 5.
        FormulWindow0->SetActivePage(l_Pages->itemText(i).toInt());
        UpdateIconView();
    });
    tb_GoToPage->addWidget(l_Pages);
    QAction* next = addAction(nullptr, QStringLiteral("b_NextPage"), QStringLiteral("▶"), [this] { NextPage(); });
    next->setToolTip(QStringLiteral("Następna strona"));
    tb_GoToPage->addAction(next);

    tb_GoToField = bar("tb_GoToField", QStringLiteral("Pole"));
    tb_GoToField->addWidget(new QLabel(QStringLiteral(" Pole: "), tb_GoToField));
    auto* fields = new TFieldsCombo(tb_GoToField);
    l_Fields = selector(fields, "l_Fields", QStringLiteral("Wybór pola do edycji"), 8);
    // Text typed and confirmed is not added to the list, so each entry remains one with a box
    // address that GoToSelectedField() can read.
    l_Fields->setInsertPolicy(QComboBox::NoInsert);
    // The text is remembered before the jump. The jump can move the focus to the box editor, and
    // OnFocusOut would otherwise see a changed text and go there a second time.
    fields->OnEnter = [this] {
        l_FieldsMemText = l_Fields->currentText();
        GoToSelectedField();
    };
    connect(l_Fields, &QComboBox::activated, this, [this](int) { GoToSelectedField(); });
    // Entering remembers the text (and opens the list unless the mouse is
    // on the selector); leaving with another text goes to that box.
    fields->OnFocusIn = [this] {
        l_FieldsMemText = l_Fields->currentText();
        // Opening the list waits for the event loop, so that the change of focus is complete. By
        // then the focus may have moved on, hence the second test; with l_Fields as context,
        // nothing runs if the selector is gone.
        if (!l_Fields->rect().contains(l_Fields->mapFromGlobal(QCursor::pos())))
            QTimer::singleShot(0, l_Fields, [this] {
                if (l_Fields->hasFocus())
                    l_Fields->showPopup();
            });
    };
    fields->OnFocusOut = [this] {
        if (l_Fields->currentText() != l_FieldsMemText) {
            // Updated before the jump, so that another loss of focus with the same text does
            // nothing.
            l_FieldsMemText = l_Fields->currentText();
            GoToSelectedField();
        }
    };
    tb_GoToField->addWidget(l_Fields);

    tb_Scale = bar("tb_Scale", QStringLiteral("Skala"));
    tb_Scale->addWidget(new QLabel(QStringLiteral(" Skala: "), tb_Scale));
    QAction* out = addAction(nullptr, QStringLiteral("b_ZoomOut"), QStringLiteral("−"), [this] { ZoomOut(); });
    out->setToolTip(QStringLiteral("Pomniejsz"));
    tb_Scale->addAction(out);
    l_Scale = selector(new QComboBox(tb_Scale), "l_Scale", QStringLiteral("Skalowanie widoku"), 8);
    // The handler works by position: entry 0 is the fitted width, entry 1 the user's scale, and
    // the later ones are read from their text. FillScaleCombo() supplies the entries.
    connect(l_Scale, &QComboBox::activated, this, [this](int i) { ScaleChosen(i); });
    tb_Scale->addWidget(l_Scale);
    QAction* in = addAction(nullptr, QStringLiteral("b_ZoomIn"), QStringLiteral("+"), [this] { ZoomIn(); });
    in->setToolTip(QStringLiteral("Powiększ"));
    tb_Scale->addAction(in);
    // Checkable, as it also shows a state: AdjustWidth() sets the mark, zooming clears it, and
    // UpdateScaleSelector() matches it to the view.
    QAction* fit = addAction(nullptr, QStringLiteral("b_AdjustW"), QStringLiteral("Dopasuj"), [this] { AdjustWidth(); },
                             true);
    fit->setToolTip(QStringLiteral("Dopasuj szerokość"));
    tb_Scale->addAction(fit);
}

} // namespace orv
