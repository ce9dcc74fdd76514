#pragma once
// "Wysyłanie zeznania": send with a qualified signature, or with the
// taxpayer's authorising data and last year's income.
#include "efiling/sendflow/sendflow.h"

#include <QDialog>

class QLineEdit;
class QTextBrowser;

namespace orv {

class TEditPodpis_Form : public QDialog {
public:
    explicit TEditPodpis_Form(QWidget* parent = nullptr);
    void SetOpis(const QString& html);
    bool bezPodpisu = false;
    Currency Kwota() const;
    bool ValidKwota() const;
    QLineEdit* e_Kwota = nullptr;
    // "Wyślij &bez podpisu >>": false keeps the dialog open with its message.
    bool AcceptWithoutSignature();
    // "&Szukaj": last year's returns in the chosen data files; a click on an
    // amount takes it. Empty files: the file dialog asks.
    void Szukaj(const QStringList& files = {});
    // The amount of a "cmd:KwotaPrzychodu?…" link.
    void TakeLinkAmount(const QString& parameter);

private:
    void normalise();
    QTextBrowser* HtmlLabel1 = nullptr;
};

class TAuthorisingDialogPrompt final : public IAuthorisingPrompt {
public:
    explicit TAuthorisingDialogPrompt(QWidget* owner) : m_owner(owner) {}
    std::optional<TAuthorisingChoice> Ask(const QString& opisHtml) override;

private:
    QWidget* m_owner;
};

} // namespace orv
