#pragma once
// The typing history under the in-place editor: while the user types, a
// small list of earlier entries of the box's key that begin with the typed
// text drops down under the edit (without taking the focus); the entry used
// last, or the first one, completes the text inline with the completed rest
// selected, so that typing on replaces it. Up and Down walk the list,
// Escape puts back what was typed, Enter takes the entry. The entries live
// in the program's store (docwindow/editing/typinghistory.h).
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace orv {

class TAutoComplement : public QObject {
public:
    TAutoComplement();
    ~TAutoComplement() override;

    QString Key() const { return FKey; }
    // A key already checked and grouped (TAutoComplementDict::KeyOf).
    void SetKey(const QString& key);
    void SetControl(QPlainTextEdit* edit);
    bool OneText = true;
    // Only while the history is switched on in the options.
    bool Enable() const;
    void SetEnable(bool on) { FEnable = on; }
    void SetPositionRel(QPoint p);
    int Add(const QString& s);
    int LastUse() const { return FLastUse; }
    void SetLastUse(int index);
    void Update();
    void Close();
    void UpdateControl();
    bool PopupShown() const;
    QListWidget* Popup() const { return Lista; }
    const QStringList& Entries() const { return ListaPodpowiedzi; }
    // Runs the filter now (it runs by itself after each typed character).
    void Filter();
    // The list's menu: "Edytuj" asks for the new text of the chosen entry,
    // "Usuń" removes it; both want an entry chosen first.
    void EditSelected();
    void DeleteSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void takeSelected();
    void afterListChange();
    QStringList ListaPodpowiedzi;
    QPointer<QPlainTextEdit> FWinControl;
    QString FKey;
    bool FEnable = false;
    QPoint FPositionRel;
    int FLastUse = -1;
    bool CharMessage = false;
    QString OrgText;
    QListWidget* Lista = nullptr;
    QTimer* FilterTimer = nullptr;
};

} // namespace orv
