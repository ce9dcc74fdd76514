#pragma once
// The organisation chooser window over TOPPChooser: the list as an HTML
// page, the search box (filtered 400 ms after the last key), the random
// pick and the font buttons. A click on an organisation's choice link
// closes the window with that organisation.
#include "formmodel/rules/oppchooser.h"
#include "returns/kit/formmodule.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace orv {

class TForm_SpisOPP : public QDialog {
public:
    explicit TForm_SpisOPP(std::unique_ptr<TOPPChooser> chooser, QWidget* parent = nullptr);
    ~TForm_SpisOPP() override;

    TOPPChooser& Chooser() { return *m_chooser; }
    void ShowPage(int page);
    int CurrentPage() const { return m_page; }
    QTextBrowser* Viewer() const { return m_viewer; }
    QLineEdit* SearchBox() const { return m_search; }
    QPushButton* RandomButton() const { return m_random; }
    // Shows one organisation: without the search, the random pick and the
    // font buttons.
    void HideSearchPanel();
    // The search as the timer runs it, without waiting.
    void ApplySearchNow();
    // What a click on a link does.
    void FollowLink(const QString& target);

private:
    std::unique_ptr<TOPPChooser> m_chooser;
    QTextBrowser* m_viewer = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_random = nullptr;
    QTimer* m_timer = nullptr;
    QList<QWidget*> m_topPanel;
    int m_page = 1;
};

// The chooser behind IOPPChooserPrompt: a modal window over a fresh list.
class TOPPChooserWindowPrompt : public IOPPChooserPrompt {
public:
    using TMakeChooser = std::function<std::unique_ptr<TOPPChooser>()>;
    explicit TOPPChooserWindowPrompt(TMakeChooser make = {});
    bool ChooseOPP(QString& name, QString& krs) override;

private:
    TMakeChooser m_make;
};

// Installs the window behind the seam for the program's life (once a
// QApplication exists).
void InstallOPPChooserWindow();

} // namespace orv
