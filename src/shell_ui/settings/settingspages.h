#pragma once
// The pages of the settings dialog and the internet settings dialog. The
// controls are members so the dialog's owner and the tests reach them.
#include "foundation/net/internetsettings.h"
#include "shell_ui/settings/settingsdialog.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QSpinBox;
class QToolButton;
class QGroupBox;

namespace orv {

class TORVLabel;
class TSpinFloatEdit;

// Questions the pages ask; tests answer them without a window.
struct TSettingsPrompts {
    // An input box; false when cancelled.
    std::function<bool(const QString& caption, const QString& prompt, QString& value)> AskText;
    std::function<void(const QString& caption, const QString& text)> ShowInfo;
    // A scale under the button; false when cancelled.
    std::function<bool(double& value, QWidget* button)> AskScale;
    // A yes/no question.
    std::function<bool(const QString& caption, const QString& text)> Confirm;
    // A folder, starting in `start`; empty when cancelled.
    std::function<QString(const QString& caption, const QString& start)> AskFolder;
};
TSettingsPrompts& SettingsPrompts();

struct TFontRow {
    QLineEdit* name = nullptr;
    QToolButton* choose = nullptr;
    QLabel* size = nullptr;
    QToolButton* bold = nullptr;
    QToolButton* italic = nullptr;
};

class TFrame_UniversalParams : public TParamsPage {
public:
    explicit TFrame_UniversalParams(TForm_ApliParams* dialog);
    bool OnUse() override;
    // Puts a font into a row and applies the whole dialog at once.
    void SetRowFont(int row, const QFont& font);
    QCheckBox* ShowHint;
    TFontRow Rows[2];

private:
    void load();
    void applyAtOnce();
};

class TFrame_GraphParams : public TParamsPage {
public:
    explicit TFrame_GraphParams(TForm_ApliParams* dialog);
    bool OnUse() override;
    QSlider* Level;
    QCheckBox* PrintBox;
};

class TFrame_ScaleParams : public TParamsPage {
public:
    explicit TFrame_ScaleParams(TForm_ApliParams* dialog);
    bool OnUse() override;
    void UpdateEnabling();
    void AddScale();
    void RemoveScale();
    void MoveScale(int by);
    TSpinFloatEdit* Aspect;
    TSpinFloatEdit* AspectPrinter;
    QListWidget* Scales;
    QGroupBox* DefaultGroup;
    QRadioButton* DefaultFit;
    QRadioButton* DefaultOther;
    TSpinFloatEdit* DefaultValue;
    QRadioButton* DocFit;
    QRadioButton* DocOther;
    QRadioButton* DocLast;
    QRadioButton* DocLastPattern;
    TSpinFloatEdit* DocValue;
    QToolButton* AddButton;
    TORVLabel* ScaleListLabel;

private:
    bool m_listChanged = false;
};

class TFrame_DictParams : public TParamsPage {
public:
    explicit TFrame_DictParams(TForm_ApliParams* dialog);
    bool OnUse() override;
    void ChooseDictionary(int index);
    void EditWord();
    void AddWord();
    void RemoveWord();
    // Asks, then empties the chosen dictionary or, with `all`, every one.
    void ClearWords(bool all);
    void UpdateEnabling();
    QString CurrentSection() const;
    QComboBox* Chooser;
    QListWidget* Words;
    QCheckBox* Locked;
    QCheckBox* AutoDict;
    QCheckBox* AutoFill;
    QCheckBox* AutoSave;
    QSpinBox* Count;
    QLabel* CountLabel;
    QLabel* CountUnit;
};

class TFrame_FoldersParams : public TParamsPage {
public:
    explicit TFrame_FoldersParams(TForm_ApliParams* dialog);
    bool OnUse() override;
    void UpdateEnabling();
    QLineEdit* DocumentsDir;
    QLineEdit* ImportPopDir;
    QLineEdit* DefinitionsDir;
    QLineEdit* CorrectsDir;
    QLineEdit* KTDir;
    QLineEdit* KTDataDir;
    // Folder choosers beside the two product folders.
    QToolButton* KTDirChoose;
    QToolButton* KTDataDirChoose;
    QButtonGroup* Storage;
    QCheckBox* UserDefault;
    QCheckBox* LocalDefault;
    QLineEdit* UserDir;
    QLineEdit* LocalDir;
    QLabel* UserDirLabel;
    QLabel* LocalDirLabel;
    QWidget* Advanced;
};

class TWekt3LIBInternetSettingsForm : public QDialog {
public:
    explicit TWekt3LIBInternetSettingsForm(QWidget* owner = nullptr);
    void SetInternetSettings(const TWekt3LIBInternetSettings* settings);
    const TWekt3LIBInternetSettings& InternetSettings() const { return m_settings; }
    void Refresh();
    QRadioButton* NoProxy;
    QRadioButton* SystemProxy;
    QRadioButton* OwnProxy;
    QLineEdit* Address;
    QLineEdit* Port;
    QLineEdit* UserName;
    QLineEdit* Password;
    // "Zapamiętaj".
    void accept() override;

private:
    void choiceClicked();
    TWekt3LIBInternetSettings m_settings;
    bool m_refreshing = false;
};

class TFrame_InternetParams : public TParamsPage {
public:
    explicit TFrame_InternetParams(TForm_ApliParams* dialog);
    bool OnUse() override;
    void UpdateEnabling();
    // Opens the connection dialog; `prepare` may answer it (tests).
    void EditConnection(const std::function<int(TWekt3LIBInternetSettingsForm&)>& run = {});
    const TWekt3LIBInternetSettings& Settings() const { return m_settings; }
    QCheckBox* CheckUpdates;
    QCheckBox* DontAsk;
    // Set when the save of the connection settings failed (Polish text).
    QString LastError;

private:
    TWekt3LIBInternetSettings m_settings;
    bool m_settingsChanged = false;
};

class TFrame_DocParams : public TParamsPage {
public:
    explicit TFrame_DocParams(TForm_ApliParams* dialog);
    bool OnUse() override;
    QCheckBox* UpperCaseDef;
    QCheckBox* UpperCaseDoc;
    QCheckBox* FontDoc;
    QFontComboBox* FontName;
    QToolButton* Italic;
    QToolButton* Bold;
    QRadioButton* Black;
    QRadioButton* Blue;

private:
    // The defaults into every open document that uses them.
    void pushIntoOpenDocuments();
};

} // namespace orv
