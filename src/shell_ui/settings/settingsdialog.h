#pragma once
// The settings dialog "Właściwości programu": one tab per registered page.
// "Zastosuj" and OK make every page write its controls into the parameters
// store, save the store and fire OnUse. Pages register a factory once; the
// dialog makes one page of each, in registration order, every time it is
// created, so each opening reads the store afresh.
#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class QTabWidget;

namespace orv {

class ISecretStore;
class TApliParams;
class TForm_ApliParams;

// A settings page. Its constructor adds it to the dialog and fills it.
class TParamsPage : public QWidget {
public:
    TParamsPage(TForm_ApliParams* dialog, const QString& className, const QString& caption);
    // Writes the page's controls into the store; true when it was modified.
    virtual bool OnUse() = 0;
    const QString& ClassName() const { return m_className; }
    bool Modify = false;
    // The key store the pages read beside the parameters (the previous
    // edition's folder, the copy of the connection text); empty: the user's.
    static inline QString KeyStoreFile;

protected:
    TApliParams& Params() const;
    ISecretStore& Secrets() const;
    TForm_ApliParams* Dialog() const { return m_dialog; }

private:
    TForm_ApliParams* m_dialog;
    QString m_className;
};

using TParamsPageFactory = std::function<TParamsPage*(TForm_ApliParams*)>;
// Appends a page class; a second registration of one name does nothing.
void RegisterParamsPage(const QString& className, TParamsPageFactory factory);
// The general, graphics, scaling, dictionary, folders, internet and
// document-look pages, in that order (once per run).
void RegisterBuiltInParamsPages();

class TForm_ApliParams : public QDialog {
public:
    TForm_ApliParams(TApliParams& params, ISecretStore& secrets, QWidget* owner = nullptr);
    ~TForm_ApliParams() override;

    void AddPage(TParamsPage* page, const QString& caption);
    // The tab of the first page of that class becomes active.
    void SetStartFrame(const QString& className);
    // Every page stores, the store is saved, OnUse fires.
    void Apply();

    TApliParams& Params() const { return m_params; }
    ISecretStore& Secrets() const { return m_secrets; }
    const QList<TParamsPage*>& FrameList() const { return m_frames; }
    template <class T> T* Page() const
    {
        for (TParamsPage* p : m_frames)
            if (auto* t = dynamic_cast<T*>(p))
                return t;
        return nullptr;
    }
    QTabWidget* PageControl() const { return m_pages; }
    QPushButton* UseButton() const { return m_use; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    std::function<void(TForm_ApliParams*)> OnUse;
    // Saves the store; tests put an in-memory step in its place.
    std::function<void(TApliParams&)> SaveStore;

    // The open dialog, if any.
    static TForm_ApliParams* Current();

protected:
    void accept() override;
    void done(int r) override;

private:
    TApliParams& m_params;
    ISecretStore& m_secrets;
    QList<TParamsPage*> m_frames;
    QTabWidget* m_pages;
    QPushButton* m_ok;
    QPushButton* m_use;
    QPushButton* m_cancel;
};

// Shows the dialog modally (on the page of `startClass` when given); true
// when it closed with OK. When the dialog is already open (modeless, from
// the document window) it is brought forward and false is returned.
bool ShowSettingsDialog(QWidget* owner, TApliParams& params, ISecretStore& secrets, const QString& startClass,
                        std::function<void(TForm_ApliParams*)> onUse);

} // namespace orv
