#pragma once
// What the main window takes from windows that other parts of the program
// bring: the document view, the new-declaration wizard and the help
// window. The wizard and the help window are set at start-up
// (InstallShellWindows); without them the commands say so.
#include "shell/mainwindow/newset.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

namespace orv {

class TFrame_FormulWindow;
class TFormulData;

// The documents of a set on tabs.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual QWidget* widget() = 0;
    // The tabs follow the set's documents.
    virtual void Refresh() = 0;
    // The document goes; its tab must go first.
    virtual void RemoveDocument(TFormulData* doc) = 0;
    virtual int TabCount() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
};

// The wizard: fills the list, the filing mode and the identification
// lines; false when cancelled. modification: the open set is changed.
using NewDeclarationWizard = std::function<bool(QWidget* owner, TNewSetList& list, TNewSetMode& mode,
                                                QStringList& linkSymbolData, bool modification)>;
void SetNewDeclarationWizard(NewDeclarationWizard wizard);
bool RunNewDeclarationWizard(QWidget* owner, TNewSetList& list, TNewSetMode& mode, QStringList& linkSymbolData,
                             bool modification);

// A page of an HTA archive or an HTML file in a help window; false when
// nothing could be shown.
using HelpTopicShower = std::function<bool(QWidget* owner, const QString& fileName, const QString& page)>;
void SetHelpTopicShower(HelpTopicShower shower);
bool ShowHelpTopic(QWidget* owner, const QString& fileName, const QString& page);

// The send window over the documents of a set; true when something was
// sent. The default is the e-filing send window with the stored gateway
// settings.
using SendWindowRunner = std::function<bool(QWidget* owner, const QVector<TFormulData*>& docs)>;
void SetSendWindowRunner(SendWindowRunner runner);
bool RunSendWindowFor(QWidget* owner, const QVector<TFormulData*>& docs);

// The message of a command whose window is not part of the program yet.
void ShowNotAvailableYet(QWidget* owner, const QString& what);

} // namespace orv
