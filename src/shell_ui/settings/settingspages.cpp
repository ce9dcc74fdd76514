// The settings pages' shared prompts and their registration; each page
// lives in pages/.
#include "shell_ui/settings/settingspages.h"

#include "docwindow_ui/dialogs/scaledialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace orv {

TSettingsPrompts& SettingsPrompts()
{
    static TSettingsPrompts p{
        [](const QString& caption, const QString& prompt, QString& value) {
            bool ok = false;
            const QString answer =
                QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
            if (ok)
                value = answer;
            return ok;
        },
        [](const QString& caption, const QString& text) {
            QMessageBox::information(QApplication::activeWindow(), caption, text);
        },
        [](double& value, QWidget* button) { return AskUserScale(value, button); },
        [](const QString& caption, const QString& text) {
            return QMessageBox::question(QApplication::activeWindow(), caption, text) == QMessageBox::Yes;
        },
        [](const QString& caption, const QString& start) {
            return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
        },
    };
    return p;
}

void RegisterBuiltInParamsPages()
{
    RegisterParamsPage(QStringLiteral("TFrame_UniversalParams"),
                       [](TForm_ApliParams* d) { return new TFrame_UniversalParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_GraphParams"),
                       [](TForm_ApliParams* d) { return new TFrame_GraphParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_ScaleParams"),
                       [](TForm_ApliParams* d) { return new TFrame_ScaleParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_DictParams"),
                       [](TForm_ApliParams* d) { return new TFrame_DictParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_FoldersParams"),
                       [](TForm_ApliParams* d) { return new TFrame_FoldersParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_InternetParams"),
                       [](TForm_ApliParams* d) { return new TFrame_InternetParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_DocParams"),
                       [](TForm_ApliParams* d) { return new TFrame_DocParams(d); });
}

} // namespace orv
