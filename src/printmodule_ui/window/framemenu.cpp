// TPrinterFrame: the main menu, whose items click the frame's own controls.
#include "printmodule_ui/printwindow.h"

#include "printmodule_ui/framecorrections.h"
#include "printmodule_ui/frameicons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace orv::print {

// Builds the menu bar as a second way to reach the frame's controls: most items click or focus an
// existing control, so the work stays in that control's own handlers. Checks and enabled states
// are read from the controls or from FState when a menu is about to open, so code that changes the
// state need not tell the menu. The profile menu and the list of form tabs are refilled at each
// opening, the rest is built once. The controls, the actions passed in and FCorrects must exist
// before the call, because they are connected here.
void TPrinterFrame::buildMainMenu(QAction* print, QAction* mail, QAction* pdf, QAction* launch, QAction* folder)
{
    FMainMenu = new QMenuBar(this);
    // An item that stands for a box or a radio button of the frame: it
    // clicks it, and shows its state each time its menu opens.
    auto mirror = [](QMenu* menu, const QString& caption, QAbstractButton* button) {
        QAction* a = menu->addAction(caption);
        a->setCheckable(true);
        // Qt emits triggered when an item is chosen, not on setChecked, so the refresh below never
        // clicks the button by itself.
        connect(a, &QAction::triggered, button, [button] { button->click(); });
        connect(menu, &QMenu::aboutToShow, a, [a, button] {
            a->setChecked(button->isChecked());
            a->setEnabled(button->isEnabled());
        });
        return a;
    };
    // Changes the base colour on a copy of the widget's own palette, so its other colours stay as
    // they were.
    auto focusOn = [](QWidget* w) {
        w->setFocus();
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::yellow);
        w->setPalette(p);
    };
    QMenu* window = FMainMenu->addMenu(QStringLiteral("&Okno"));
    QMenu* tabs = window->addMenu(QStringLiteral("Zakładka formularza"));
    // UpdateFrame removes and adds the tabs again, so the list is read afresh at each opening.
    // That also keeps the tab number i, captured by value, in step with the tabs on show.
    connect(tabs, &QMenu::aboutToShow, this, [this, tabs] {
        tabs->clear();
        for (int i = 0; i < tc_Document->count(); ++i) {
            QAction* a = tabs->addAction(tc_Document->tabText(i));
            a->setCheckable(true);
            a->setChecked(i == tc_Document->currentIndex());
            connect(a, &QAction::triggered, this, [this, i] { tc_Document->setCurrentIndex(i); });
        }
    });
    window->addAction(QStringLiteral("Widoczna strona"), this, [this] { e_VisiblePage->setFocus(); });
    QAction* fullScreen = window->addAction(QStringLiteral("Na cały ekran"));
    fullScreen->setCheckable(true);
    connect(fullScreen, &QAction::triggered, this, [this] { PrintDocumentViewer->OnDoubleClick(); });
    // The check follows the real state of the top-level window, however it came to be maximized.
    // The this-> is needed: the local menu variable named window hides the method.
    connect(window, &QMenu::aboutToShow, fullScreen,
            [this, fullScreen] { fullScreen->setChecked(this->window()->isMaximized()); });
    window->addAction(QStringLiteral("Zamknij"), this, [this] {
        if (OnClose)
            OnClose();
    });
    QMenu* profile = FMainMenu->addMenu(QStringLiteral("&Profil"));
    connect(profile, &QMenu::aboutToShow, this, [this, profile, mirror, focusOn] {
        // Must come first: it clears the menu and would wipe whatever had been added before it.
        fillProfileMenu(*profile);
        // The menu is the parent, so the clear() at the next opening deletes this action too.
        auto* choose = new QAction(QStringLiteral("Wybierz profil drukowania"), profile);
        choose->setToolTip(QStringLiteral("Wybór drukarki lub pliku PDF."));
        connect(choose, &QAction::triggered, this, [this, focusOn] {
            focusOn(c_Printers);
            c_Printers->showPopup();
        });
        // Puts the choice of a profile at the top, above what fillProfileMenu added. On an empty
        // menu value(0) would be null and insertAction would append.
        profile->insertAction(profile->actions().value(0), choose);
        // A click on a disabled button does nothing, so the item obeys the button's state without
        // a check of its own.
        profile->addAction(QStringLiteral("Ustawienia drukarki wybranego profilu"), b_printerSetup, &QPushButton::click);
        profile->addSeparator();
        for (const auto& [caption, button] : {std::pair{QStringLiteral("Orientacja wydruku - pionowa"), r_Portrait},
                                              std::pair{QStringLiteral("Orientacja wydruku - pozioma"), r_Landscape}}) {
            // A lambda cannot capture a structured binding before C++20, hence the plain copy.
            QRadioButton* radio = button;
            QAction* a = profile->addAction(caption);
            a->setCheckable(true);
            // The state is read directly here, not through mirror: this code already runs inside
            // the menu's aboutToShow, and a connection made during a signal is not called for that
            // same signal. The submenu below can use mirror, since it opens later.
            a->setChecked(radio->isChecked());
            a->setEnabled(radio->isEnabled());
            connect(a, &QAction::triggered, radio, [radio] { radio->click(); });
        }
        profile->addAction(QStringLiteral("Drukowane warstwy"), this, [this, focusOn] { focusOn(cb_Layers); });
        QMenu* pages = profile->addMenu(QStringLiteral("Układ stron do drukowania"));
        pages->addAction(QStringLiteral("Edycja stron do druku"), this, [this, focusOn] { focusOn(e_Pages); });
        mirror(pages, QStringLiteral("Dwie strony razem"), c_DualModePage);
        mirror(pages, QStringLiteral("Najpierw nieparzyste"), c_OddFirst);
        mirror(pages, QStringLiteral("Parzyste w odwrotnej kolejności"), c_EvenInReverseOrder);
        mirror(pages, QStringLiteral("Oddzielanie formularzy"), c_DocsSeparate)->setVisible(false);
        mirror(pages, QStringLiteral("Stop po każdej stronie"), c_StopPages);
        profile->addSeparator();
        profile->addAction(QStringLiteral("Zapamiętaj ustawienia"), b_Apply, &QPushButton::click);
    });
    QMenu* page = FMainMenu->addMenu(QStringLiteral("&Strona"));
    page->addAction(QStringLiteral("Widoczna strona"), this, [this] { e_VisiblePage->setFocus(); });
    QMenu* angle = page->addMenu(QStringLiteral("Obrót rysunku strony"));
    // The item's number is also the index in cb_PageAngle: i = 3 reads "270 st." and selects index
    // 3.
    for (int i = 0; i < 4; ++i) {
        QAction* a = angle->addAction(QStringLiteral("%1 st.").arg(i * 90));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] {
            cb_PageAngle->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt keeps for choices made by the
            // user, so it is emitted by hand to run the handlers connected to it.
            emit cb_PageAngle->activated(i);
        });
        connect(angle, &QMenu::aboutToShow, a, [this, a, i] { a->setChecked(cb_PageAngle->currentIndex() == i); });
    }
    mirror(angle, QStringLiteral("Zastosuj do wszystkich stron"), cb_AnglePageForAll);
    QMenu* size = page->addMenu(QStringLiteral("Rozmiar rysunku"));
    mirror(size, QStringLiteral("Automatyczny"), rb_AutoAdjust);
    mirror(size, QStringLiteral("Oryginalny"), rb_OrginalSize);
    QAction* inScale = mirror(size, QStringLiteral("Według skali"), rb_InScale);
    // Runs after the connection made in mirror, as Qt calls slots in the order they were
    // connected: the radio button is clicked first, then the scale list takes the focus and opens.
    connect(inScale, &QAction::triggered, this, [this, focusOn] {
        focusOn(e_Scale);
        e_Scale->showPopup();
    });
    for (const auto& [caption, keep] : {std::pair{QStringLiteral("Dopasowany"), false},
                                        std::pair{QStringLiteral("Dopasowany z zachowaniem proporcji"), true}}) {
        const bool proportional = keep;
        QAction* a = size->addAction(caption);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, proportional] {
            // Set before the click, so that the handlers of the radio button already find the
            // chosen proportion.
            c_proportional->setChecked(proportional);
            rb_fitToPages->click();
        });
        // Two items share one radio button, so the box tells them apart. The box alone is not
        // enough, as it keeps its last value while another size method is on.
        connect(size, &QMenu::aboutToShow, a, [this, a, proportional] {
            a->setChecked(rb_fitToPages->isChecked() && c_proportional->isChecked() == proportional);
        });
    }
    mirror(size, QStringLiteral("Zastosuj do wszystkich stron"), cb_SizePageForAll);
    QMenu* position = page->addMenu(QStringLiteral("Pozycja rysunku"));
    QAction* horz = position->addAction(QStringLiteral("W poziomie"), this, [this, focusOn] { focusOn(e_MoveHorz); });
    QAction* vert = position->addAction(QStringLiteral("W pionie"), this, [this, focusOn] { focusOn(e_MoveVert); });
    mirror(position, QStringLiteral("Zastosuj do wszystkich stron"), cb_PositionPageForAll);
    // The button both opens and closes the panel. The visibility test keeps the click from closing
    // an open panel, and the panel has to be open before its field can take the focus.
    auto secondPage = [this, focusOn](QSpinBox* edit) {
        if (!p_DuoPageParams->isVisible())
            b_DuoPageMarg->click();
        focusOn(edit);
    };
    QAction* horz2 = position->addAction(QStringLiteral("Drugiej strony w poziomie"), this,
                                         [secondPage, this] { secondPage(e_MoveHorzDuoPage); });
    QAction* vert2 = position->addAction(QStringLiteral("Drugiej strony w pionie"), this,
                                         [secondPage, this] { secondPage(e_MoveVertDuoPage); });
    QAction* close2 = position->addAction(QStringLiteral("Zamknij ustawienia drugiej strony"), this, [this] {
        if (p_DuoPageParams->isVisible())
            b_DuoPageMarg->click();
    });
    // The items for the second page make sense just in dual page mode, and closing its settings
    // just while the panel is open.
    connect(position, &QMenu::aboutToShow, this, [this, horz, vert, horz2, vert2, close2] {
        horz->setEnabled(e_MoveHorz->isEnabled());
        vert->setEnabled(e_MoveVert->isEnabled());
        horz2->setEnabled(FState.DualPageMode());
        vert2->setEnabled(FState.DualPageMode());
        close2->setEnabled(p_DuoPageParams->isVisible());
    });
    // addMenu does not take ownership of a ready menu, so it has to live as long as this menu can
    // be opened.
    page->addMenu(FCorrects->MainMenu);
    page->addSeparator();
    page->addAction(QStringLiteral("Zapamiętaj ustawienia"), b_Apply, &QPushButton::click);
    QMenu* run = FMainMenu->addMenu(QStringLiteral("&Wykonaj"));
    // The same actions as the main button's menu; the main menu's folder
    // item has no trailing blank.
    run->addAction(print);
    run->addAction(mail);
    run->addSeparator();
    run->addAction(pdf);
    run->addAction(launch);
    QAction* mainFolder = run->addAction(QStringLiteral("- pokazuj w folderze"));
    mainFolder->setCheckable(true);
    // The second item has no effect of its own: it triggers the shared action, so the setting is
    // changed in one place.
    connect(mainFolder, &QAction::triggered, folder, &QAction::trigger);
    // Both folder items are set from the state, as either may have been used since the last
    // opening. setChecked does not emit triggered, so this changes no setting.
    connect(run, &QMenu::aboutToShow, this, [this, launch, folder, mainFolder] {
        launch->setChecked(FState.PDFAutoLaunch);
        folder->setChecked(FState.PDFOpenFolder);
        mainFolder->setChecked(FState.PDFOpenFolder);
    });
}

} // namespace orv::print
