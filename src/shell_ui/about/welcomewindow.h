#pragma once
// The welcome window "Od autora": a text archive the installation may put
// beside the program (else our own page of the help texts), shown at start
// unless the user ticked "Nie otwieraj tego okna przy starcie.".
#include "shell/about/aboutrules.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orv {

class TApliParams;
class TFrame_HTML;

class Tform_OdAutora : public QDialog {
public:
    // `firstLoading`: the start of the run, when the window decides itself
    // whether it shows.
    Tform_OdAutora(TApliParams& params, QWidget* owner, bool firstLoading);
    ~Tform_OdAutora() override;

    TFrame_HTML* HTML() const { return m_html; }
    QPushButton* b_dalej;
    QCheckBox* CheckBox;
    QLabel* OppLabel;
    bool NoVisible = false;
    const TWelcomeLoad& Loading() const { return m_load; }
    std::function<void()> OnCloseForm;

    // Scrolls the page down by one height of the view.
    void Next();
    static Tform_OdAutora* Current();

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void load(bool firstLoading);
    bool closeLink(const QString& url);
    bool followLink(const QString& url);
    TApliParams& m_params;
    TFrame_HTML* m_html;
    QWidget* m_bottom;
    TWelcomeLoad m_load;
    bool m_closing = false;
};

// At start: makes the window, which shows or closes itself as the user chose.
Tform_OdAutora* StartWelcomeWindow(QWidget* owner, TApliParams& params);
// "Okno powitalne": makes the window unless it exists and shows it.
Tform_OdAutora* ShowWelcomeWindow(QWidget* owner, TApliParams& params);

} // namespace orv
