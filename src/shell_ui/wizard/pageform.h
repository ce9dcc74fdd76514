#pragma once
// A filing page of the wizard: the choice buttons of its returns and
// annexes, count editors, layout choosers, help buttons and sections. The
// page holds no choice of its own: it shows the wizard logic's state and
// hands every press to the wizard.
#include "shell/wizard/wizardtables.h"

#include <QMap>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace orv {

class TORVHTLabel;
class TRollOut;

class TWizardPageForm : public QWidget {
    Q_OBJECT
public:
    explicit TWizardPageForm(TWizardPage page, QWidget* parent = nullptr);
    TWizardPage Page() const { return m_page; }
    // Shows the state: pressed, enabled and visible buttons, counts, layouts.
    void Refresh(const TWizardPageState& state);

    QMap<QString, QToolButton*> Buttons;
    QMap<QString, QSpinBox*> Editors;
    QMap<QString, QComboBox*> Choosers;
    std::vector<TRollOut*> Sections;
    QCheckBox* cb_6a = nullptr;
    QCheckBox* cb_Separacja = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* StepsPanel(int person) const;

    // What the page forwards to the wizard.
    std::function<void(const QString& button)> OnChoice;
    std::function<void(const QString& editor, int value)> OnCount;
    std::function<void(const QString& chooser, int line)> OnLayout;
    std::function<void(const QString& symbol)> OnHelpToDoc;
    std::function<void()> OnZap3Help;
    std::function<void()> OnSingleTaxpayerPage;
    std::function<void()> OnSpouseTabChanged;

private:
    struct Grid {
        QGridLayout* layout;
        int row = 0;
    };
    struct Follower {
        QWidget* widget;
        QStringList buttons; // enabled while one of these is enabled
        QStringList editors; // or while one of these editors is enabled
        bool alwaysEnabled = false;
    };

    // Building blocks.
    QWidget* stepsPanel(QWidget* parent, const QString& step1, const QString& step3);
    QToolButton* choice(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {});
    QToolButton* help(QWidget* parent, const QString& symbol);
    void returnRow(Grid& g, QWidget* parent, const QString& name, const QString& caption, const QString& desc,
                   const QString& helpSymbol = {});
    void annexRow(Grid& g, QWidget* parent, const QString& name, const QString& caption, const QString& desc,
                  const QString& editor = {}, const QString& countLabel = {});
    void infoRow(Grid& g, QWidget* parent, const QString& text, const QStringList& editors);
    void headingRow(Grid& g, QWidget* parent, const QString& text);
    // The payment order's print layout chooser under its button.
    void layoutRow(Grid& g, QWidget* parent, const QString& chooser, const QString& button);
    void helpRow(Grid& g, QWidget* parent, const QString& symbol, const QString& label);
    TRollOut* section(QVBoxLayout* into, QWidget* parent, const QString& caption, int group, QWidget* steps,
                      bool hidden = false);
    Grid grid(QWidget* body);

    // The pages.
    void buildSingle(QWidget* host, const QString& sfx, const QString& person, int group);
    void buildJoint();
    void buildSeparate();

    TWizardPage m_page;
    std::vector<Follower> m_followers;
    QMap<TRollOut*, QStringList> m_sectionButtons;
    QMap<QString, QStringList> m_editorButtons;
    QMap<int, QWidget*> m_steps;
};

} // namespace orv
