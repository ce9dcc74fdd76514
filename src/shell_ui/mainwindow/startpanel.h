#pragma once
// The main window's start panel, shown while no return is open: the logo
// panel (the program folder's "logo.f3i"), the page of shortcut links, the
// suggested 1% organisation with its two links, or in its place the
// edition's own page (the program folder's "<program>_html.f3i"), and the
// row of banners that appear under the mouse.
#include "shell/mainwindow/startpanel.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;

namespace orv {

class TFrame_HTML;
class THtmlLabel;

// The first block of an F3I file as a picture; a null image when the file
// is missing or damaged.
QImage LoadLogoBitmap(const QString& f3iFile);

// Runs the start panel's modal windows (tests answer for the user).
extern std::function<int(QDialog&)> RunStartPanelDialog;

class TStartPanel : public QWidget {
public:
    explicit TStartPanel(QWidget* parent = nullptr);
    ~TStartPanel() override;

    // The logo from the program folder; the panel shows only a picture.
    void LoadLogo();
    void SetLogo(const QImage& image);
    bool HasLogo() const { return !m_logoImage.isNull(); }
    // The edition's texts from the program folder: "portal.hta" makes
    // "Więcej >>" visible, "<program>_html.f3i" gives the 1% settings, the
    // page in place of the organisation panel and the welcome text.
    void LoadTexts();
    // The same from an archive given as bytes (the first block's content).
    void ShowInfoTop(const QByteArray& archive);
    bool MoreVisible() const { return m_moreVisible; }
    bool WelcomeVisible() const { return m_welcomeVisible; }

    // The suggested organisation (Timer1 runs it 100 ms after creation).
    void ShowSuggestedOPP();
    void ShowRecommendedOPPWindow();
    void ShowOPPListWindow();
    // The organisation's own help archive, modal; nothing when it has none.
    void ShowOPPText(const QString& krs);
    // A link of the edition's page; true when it was a start-panel command.
    bool InfoTopCommand(const QString& url);

    TFrame_HTML* StartPage() const { return m_startPage; }
    TFrame_HTML* InfoTop() const { return l_InfoTop; }
    QFrame* LogoPanel() const { return Panel1; }
    QLabel* Logo() const { return Image1; }
    QFrame* OPPPanel() const { return m_oppPanel; }
    QLabel* OPPName() const { return l_NazwaOPP; }
    QLabel* OPPInfoLink() const { return l_InformacjeOPP; }
    QLabel* OPPListLink() const { return l_SpisOpp; }
    QFrame* BannerRow() const { return Panel3; }
    const QList<QLabel*>& Banners() const { return m_banners; }
    QTimer& BannerTimer() { return Timer2; }

    // The logo panel is shown only while no document is open.
    void SetLogoWanted(bool wanted);
    std::function<void()> OnContact;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* makeOPPPanel();
    QFrame* makeBannerRow();
    QLabel* linkLabel(const QString& text, QWidget* parent);
    void fitOPPName();

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* m_logoOk = nullptr;
    QPushButton* m_logoContact = nullptr;
    THtmlLabel* m_logoText = nullptr;
    QImage m_logoImage;
    TFrame_HTML* m_startPage = nullptr;
    TFrame_HTML* l_InfoTop = nullptr;
    QString m_infoTopBaseTarget;
    QFrame* m_oppPanel = nullptr;
    QLabel* im_WybranaOPP = nullptr;
    QLabel* l_NazwaOPP = nullptr;
    QString m_oppName; // shown whole in the tip
    QLabel* l_InformacjeOPP = nullptr;
    QLabel* l_SpisOpp = nullptr;
    QFrame* Panel3 = nullptr;
    QList<QLabel*> m_banners;
    QStringList m_bannerPages;
    QTimer Timer1;
    QTimer Timer2;
    bool m_moreVisible = false;
    bool m_welcomeVisible = true;
};

} // namespace orv
