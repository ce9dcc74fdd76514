// The internet page and the connection settings dialog it opens.
#include "shell_ui/settings/settingspages.h"
#include "shell_ui/settings/pages/pageparts.h"

#include "docwindow/editing/typinghistory.h"
#include "docwindow/formulwindow.h"
#include "docwindow_ui/dialogs/scaledialog.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "docwindow_ui/window/formwindow.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/folders.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/keystore.h"
#include "import/previous/previousfolder.h"
#include "pageview/formulscrollbox.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/controls/spinfloatedit.h"
#include "shell_ui/settings/orvlabel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

using namespace settingspages;

// Edits a private copy of the settings: SetInternetSettings fills it, the radio buttons change it,
// and accept() moves the text fields into it, so the caller's object stays untouched until the
// caller takes the result. The closing Refresh() shows the default settings until
// SetInternetSettings is called.
TWekt3LIBInternetSettingsForm::TWekt3LIBInternetSettingsForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(str("Ustawienia połączenia internetowego"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Proxy"));
    auto* pl = new QVBoxLayout(page);
    auto* group = new QGroupBox(str("Konfiguracja serwera proxy "), page);
    auto* gl = new QGridLayout(group);
    NoProxy = new QRadioButton(str("Bez proxy"), group);
    SystemProxy = new QRadioButton(str("Używaj systemowych ustawień proxy"), group);
    OwnProxy = new QRadioButton(str("Ustaw serwer proxy dla aplikacji"), group);
    gl->addWidget(NoProxy, 0, 0, 1, 4);
    gl->addWidget(SystemProxy, 1, 0, 1, 4);
    gl->addWidget(OwnProxy, 2, 0, 1, 4);
    Address = new QLineEdit(group);
    Port = new QLineEdit(group);
    UserName = new QLineEdit(group);
    Password = new QLineEdit(group);
    Password->setEchoMode(QLineEdit::Password);
    gl->addWidget(new QLabel(QStringLiteral("Adres"), group), 3, 0);
    gl->addWidget(Address, 3, 1);
    gl->addWidget(new QLabel(QStringLiteral("Port"), group), 3, 2);
    gl->addWidget(Port, 3, 3);
    gl->addWidget(new QLabel(str("Nazwa użytkownika"), group), 4, 0);
    gl->addWidget(UserName, 4, 1, 1, 3);
    gl->addWidget(new QLabel(str("Hasło"), group), 5, 0);
    gl->addWidget(Password, 5, 1, 1, 3);
    pl->addWidget(group);
    pl->addStretch(1);
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(str("Zapamiętaj"), QDialogButtonBox::AcceptRole);
    buttons->addButton(str("Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // clicked comes from the user and not from setChecked, so Refresh() can set the buttons
    // without coming back into choiceClicked().
    for (QRadioButton* r : {NoProxy, SystemProxy, OwnProxy})
        connect(r, &QRadioButton::clicked, this, [this] { choiceClicked(); });
    m_settings.OnChange = [this] { Refresh(); };
    Refresh();
}

// Replaces the whole copy; null stands for default settings. The callback is saved and put back
// around the assignment so that the form keeps its own Refresh() hook whatever the source object
// carries.
void TWekt3LIBInternetSettingsForm::SetInternetSettings(const TWekt3LIBInternetSettings* settings)
{
    auto onChange = m_settings.OnChange;
    m_settings = settings ? *settings : TWekt3LIBInternetSettings();
    m_settings.OnChange = onChange;
    Refresh();
}

// Three buttons are kept as two flags: ignore for NoProxy, own for OwnProxy, and neither flag for
// SystemProxy, which is how Refresh() reads them back.
void TWekt3LIBInternetSettingsForm::choiceClicked()
{
    m_settings.SetIgnoreProxy(NoProxy->isChecked());
    m_settings.SetUseUserProxy(OwnProxy->isChecked() && !NoProxy->isChecked());
    Refresh();
}

// Redraws the form from m_settings. The flag turns a nested call, such as one through OnChange,
// into a no-op. Text typed in the fields reaches m_settings in accept() and not before, so a
// redraw replaces it with the stored values.
void TWekt3LIBInternetSettingsForm::Refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    const bool own = m_settings.UseUserProxy();
    NoProxy->setChecked(m_settings.IgnoreProxy());
    SystemProxy->setChecked(!own && !m_settings.IgnoreProxy());
    OwnProxy->setChecked(own);
    for (QLineEdit* e : {Address, Port, UserName, Password})
        e->setEnabled(own);
    if (own) {
        const THTTPAddress proxy = m_settings.Proxy();
        Address->setText(proxy.FAddress);
        Port->setText(proxy.FPort);
        UserName->setText(m_settings.UserName());
        Password->setText(m_settings.Password());
    } else {
        // Without an own proxy the fields are disabled and just show the system proxy; they stay
        // blank when the proxy is ignored or FEnable is false.
        const THTTPAddress sys = m_settings.IgnoreProxy() ? THTTPAddress() : m_settings.SysProxy();
        Address->setText(sys.FEnable ? sys.FAddress : QString());
        Port->setText(sys.FEnable ? sys.FPort : QString());
        UserName->clear();
        Password->clear();
    }
    m_refreshing = false;
}

// Own proxy means that neither of the other two buttons is checked. Address and port are trimmed,
// while the login is taken as typed, since spaces may belong to a password. QDialog::accept()
// comes last because it closes the form, and the caller then reads the settings.
void TWekt3LIBInternetSettingsForm::accept()
{
    m_settings.SetUseUserProxy(!SystemProxy->isChecked() && !NoProxy->isChecked());
    if (m_settings.UseUserProxy()) {
        THTTPAddress proxy;
        proxy.FAddress = Address->text().trimmed();
        proxy.FPort = Port->text().trimmed();
        m_settings.SetProxy(proxy);
        m_settings.SetUserName(UserName->text());
        m_settings.SetPassword(Password->text());
    } else {
        // No own proxy: no address or login is kept behind the user's back.
        m_settings.SetProxy(THTTPAddress());
        m_settings.SetUserName(QString());
        m_settings.SetPassword(QString());
    }
    QDialog::accept();
}

// ---- internet page ----

TFrame_InternetParams::TFrame_InternetParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_InternetParams"), QStringLiteral("Internet"))
{
    auto* layout = new QVBoxLayout(this);
    CheckUpdates = new QCheckBox(str("Sprawdzaj dostępność aktualizacji po uruchomieniu programu"), this);
    CheckUpdates->setTristate(true);
    DontAsk = new QCheckBox(str("Nie pytaj o pozwolenie"), this);
    auto* connection = new QPushButton(str("Ustawienia połączenia internetowego"), this);
    layout->addWidget(CheckUpdates);
    layout->addWidget(DontAsk);
    layout->addWidget(connection, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // The copy in the key store wins over the parameters when it is not empty. It is handled as
    // Latin-1 text, matching the fromLatin1 call with which OnUse writes it.
    const QString copy = ReadRegistryInternetSettings(KeyStoreFile);
    m_settings = copy.isEmpty() ? LoadInternetSettings(Params(), Secrets())
                                : InternetSettingsFromStored(copy.toLatin1(), Secrets());
    // A state that is neither checked nor unchecked shows as partially checked; OnUse then leaves
    // both update parameters as they are.
    const TTriState st = AutoUpdateState(intParam(Params(), "AutoUpdate"));
    CheckUpdates->setCheckState(st == TTriState::Checked     ? Qt::Checked
                                : st == TTriState::Unchecked ? Qt::Unchecked
                                                             : Qt::PartiallyChecked);
    DontAsk->setChecked(DontAskChecked(intParam(Params(), "AutoUpdateQuery")));
    UpdateEnabling();
    Modify = false;
    for (QCheckBox* b : {CheckUpdates, DontAsk})
        connect(b, &QCheckBox::clicked, this, [this] {
            Modify = true;
            UpdateEnabling();
        });
    connect(connection, &QPushButton::clicked, this, [this] { EditConnection(); });
}

void TFrame_InternetParams::UpdateEnabling()
{
    DontAsk->setEnabled(CheckUpdates->checkState() == Qt::Checked);
}

// The run callback stands in for exec() and must return a dialog result code; a result other than
// Accepted drops the edits. The form lives on the stack, so edited refers into it and is copied
// before the method ends. Nothing is stored here: OnUse does that later when m_settingsChanged is
// set.
void TFrame_InternetParams::EditConnection(const std::function<int(TWekt3LIBInternetSettingsForm&)>& run)
{
    TWekt3LIBInternetSettingsForm form(window());
    form.SetInternetSettings(&m_settings);
    const int result = run ? run(form) : form.exec();
    if (result != QDialog::Accepted)
        return;
    // The password is compared apart from the text form, so a change to the password alone still
    // counts.
    const TWekt3LIBInternetSettings& edited = form.InternetSettings();
    if (edited.asString() == m_settings.asString() && edited.Password() == m_settings.Password())
        return;
    m_settings = edited;
    // The form's callback captures the form, which is destroyed on return; clearing it keeps
    // m_settings from calling into a dead object.
    m_settings.OnChange = nullptr;
    m_settingsChanged = true;
}

bool TFrame_InternetParams::OnUse()
{
    TApliParams& p = Params();
    const int stored = intParam(p, "AutoUpdate");
    const Qt::CheckState cs = CheckUpdates->checkState();
    const TTriState st = cs == Qt::Checked     ? TTriState::Checked
                         : cs == Qt::Unchecked ? TTriState::Unchecked
                                               : TTriState::Greyed;
    if (st != TTriState::Greyed) {
        p.SetParam(QStringLiteral("AutoUpdate"), AutoUpdateValue(st, stored));
        p.SetParam(QStringLiteral("AutoUpdateQuery"),
                   AutoUpdateQueryValue(DontAsk->isChecked(), intParam(p, "AutoUpdateQuery")));
    }
    // Both stores must take the settings before the flag is cleared; the second write is not tried
    // when the first fails. As long as the flag stays set, the next Apply tries again. The
    // key-store copy matters because the constructor prefers it to the parameters.
    if (m_settingsChanged) {
        if (SaveInternetSettings(m_settings, p, Secrets(), &LastError) &&
            WriteRegistryInternetSettings(QString::fromLatin1(m_settings.StoredText()), KeyStoreFile, &LastError))
            m_settingsChanged = false;
        else
            SettingsPrompts().ShowInfo(QStringLiteral("Błąd"), LastError);
    }
    return Modify;
}

} // namespace orv
