#pragma once
// The about box "O programie", its text window, and the advice window
// "Czy wiesz, że ... ?" that pages through the hint archive.
#include <QDialog>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace orv {

class TApliParams;
class TFrame_HTML;

class Tform_info : public QDialog {
public:
    Tform_info(const TApliParams& params, QWidget* owner = nullptr);
    QLabel* l_Apl;
    QLabel* l_Version;
    QLabel* l_Maker;
    QLabel* l_Mail = nullptr; // none when no support address is set
    QList<QLabel*> WebLabels;
};

// A fixed text with a "Zamknij" button.
class TPsalm : public QDialog {
public:
    explicit TPsalm(QWidget* owner = nullptr);
};

class TForm_Tips : public QWidget {
public:
    explicit TForm_Tips(QWidget* owner = nullptr);
    ~TForm_Tips() override;
    // The hint pages of the embedded archive, one of them opened at random;
    // false when the program has no hint archive.
    bool LoadTips();
    void ShowPage(const QString& page);
    void Next();
    void Previous();
    const QString& CurrentPage() const { return m_current; }
    const QStringList& Pages() const { return m_pages; }
    TFrame_HTML* Frame() const { return m_frame; }
    static TForm_Tips* Current();

private:
    TFrame_HTML* m_frame;
    QStringList m_pages;
    QString m_current;
};

// Shows the about box modally.
void ShowAboutBox(QWidget* owner, const TApliParams& params);
// Shows the advice window, made on first use; it frees itself on close.
void ShowAdviceWindow(QWidget* owner);

} // namespace orv
