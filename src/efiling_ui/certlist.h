#pragma once
// "Wybór certyfikatu do podpisania danych": the signing certificates of
// the PKCS#12 files the user adds, with their subject and issuer.
#include "efiling/signer/podpis.h"

#include <QDialog>

class QListWidget;
class QPlainTextEdit;

namespace orv {

class TCertList_Form : public QDialog {
public:
    TCertList_Form(TSignDataEDeklaracje& signer, TPodpisElektroniczny& podpis, QWidget* parent = nullptr);
    QListWidget* ListBox1 = nullptr;
    // "Wybierz": without a selection the window stays open.
    bool Choose();

private:
    void refill();
    void showCurrent();
    TSignDataEDeklaracje& m_signer;
    TPodpisElektroniczny& m_podpis;
    QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr;
};

} // namespace orv
