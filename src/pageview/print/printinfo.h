#pragma once
// The print-status window of the built-in print path: progress lines as
// HTML and a stop button. Open and Close nest; the window is made at the
// first Open and hidden, not freed, between uses.
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QTextBrowser;

namespace orv {

class TPrintInfo;

class TPrintInfoForm : public QWidget {
public:
    explicit TPrintInfoForm(TPrintInfo& info);
    QTextBrowser* HTMLInfo = nullptr;
    QPushButton* BtnStop = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TPrintInfo& FInfo;
};

class TPrintInfo {
public:
    TPrintInfo();
    ~TPrintInfo();
    TPrintInfo(const TPrintInfo&) = delete;
    TPrintInfo& operator=(const TPrintInfo&) = delete;

    bool AutoBreak = false; // a line break after every text
    bool Center = false;
    std::function<void()> OnBreak;

    void Open();
    void Close();
    void Clear();
    // Nothing before the window was first opened.
    void AddText(const QString& s);
    int OpenCount() const { return FOpenCount; }
    const QStringList& Bufor() const { return FBufor; }
    TPrintInfoForm* PrintInfoForm() const { return FForm.get(); }

private:
    QStringList FBufor;
    std::unique_ptr<TPrintInfoForm> FForm;
    int FOpenCount = 0;
};

} // namespace orv
