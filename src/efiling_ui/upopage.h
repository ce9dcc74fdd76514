#pragma once
// The receipt page of the ministry in the desktop's browser and, beside
// it, "Numery referencyjne": the reference numbers to type into the page's
// form. The browser is another program, so the window does not type into
// it: the chosen number goes to the clipboard (at once when there is only
// one) and the user pastes it.
#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;

namespace orv {

class TPrintNrRefHelpForm : public QDialog {
public:
    explicit TPrintNrRefHelpForm(QWidget* parent = nullptr);

    void AddNumbers(const QStringList& numbers);
    // The selected number to the clipboard ("Kopiuj", a click, Ctrl+C).
    void CopySelected();

    QListWidget* ListBox1 = nullptr;

    // How the window is shown; tests look at it instead (default: modally).
    static std::function<void(TPrintNrRefHelpForm&)> ShowWindow;
};

// Opens the page (through the desktop's opener, an argument list, never a
// shell) when UPOPageAddress accepts it, then shows the numbers, if any.
// A refused address is told in Polish and nothing is opened.
bool ShowUPOPage(const QString& link, const QString& serviceHost, const QStringList& numbers, QWidget* owner);

} // namespace orv
