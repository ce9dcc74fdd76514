#pragma once
// The list of a document's messages with word-wrapped rows, kinds in
// different fonts, hiding by ID and sorting by kind; and the panel that
// holds it with the go-to and hide buttons.
#include "pageview/errlist.h"

#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace orv {

class TErrListBox : public QListWidget {
public:
    explicit TErrListBox(QWidget* parent = nullptr);

    int AddErr(const QString& id, const QString& text, TErrorMsgType type, TErrorProc proc, const TArrayParams& params);
    void RemoveErr(const QString& id);
    void ClearErrors();
    void HideErr(const QString& id);
    void ShowErr(const QString& id);
    bool IsIDHidden(const QString& id) const { return HiddenErrList.IsId(id); }
    int ErrorCount(const QVector<TErrorMsgType>& types, bool onlyVisible, bool showingHiddenAccept) const;
    QString ItemID() const;
    const TErrRec* GetErrRec(int row) const;
    void BeginUpdate() { ++m_update; }
    void EndUpdate();
    // Calls the handler of the selected row's entry.
    void DoDblClick();
    void UpdateBox();

    TErrList ErrList;
    TErrList OldErrList;
    TErrorIdList HiddenErrList;
    bool SortedErr = true;
    bool ShowingHidden = false;
    bool ShowingInfo = false;
    std::function<void()> OnChange;
    // Every entry with this ID is called back every ms milliseconds.
    void SetVerifyTime(const QString& id, unsigned ms);
    unsigned GetVerifyTime(const QString& id) const;
    QTimer BlinkTimer, VerifyTimer;
    int BlinkCount = 0;

private:
    void DoChange();
    void colourItems();
    void verify();
    int m_update = 0;
    QVector<int> m_rows; // entry index per shown row
};

class TErrPanel : public QWidget {
public:
    explicit TErrPanel(QWidget* parent = nullptr);
    TErrListBox* ErrListBox() const { return m_list; }
    bool CheckChange() const;
    void SaveToOld();
    void SetShowingHidden(bool on);
    void SetShowInfo(bool on);
    QToolButton* btn_Goto = nullptr;
    QToolButton* btn_Delete = nullptr;
    QToolButton* c_InfoVisible = nullptr;
    QToolButton* c_DeletedVisible = nullptr;
    void UpdateButtons();
    // Flashes the list six times a second apart, unless it has the focus.
    void Blink();
    void StopBlink();
    QTimer* FlashTimer() { return &Timer1; }
    QMenu Menu;
    // The buttons stacked at the left, in more columns when the panel is
    // too low for one; the list fills the rest.
    void LayoutButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TErrListBox* m_list;
    QTimer Timer1;
    int Timer1Count = 0;
};

} // namespace orv
