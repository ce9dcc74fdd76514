#pragma once
// The dialogs of the page export and the operations the document window
// calls: they ask for the file and the choices, then write the pages
// through pageexport.h. The application may put dialog classes of its own
// in place (SetExportEMFDialogClass, SetExportPDFDialogClass); each
// operation makes its dialog once and keeps it.
#include "pageview/export/pageexport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace orv {

// Why a file name is refused (empty when it is not): the message for an
// empty name, or for one holding / < > " ? * or |.
QString ExportFileNameRefusal(const QString& fileName);

// The scale list's positions: 30, 50, 100, 150, 200, 300, 400; any other
// position 200.
double ExportScaleAt(int position);

class TForm_ExportEMF0 : public QDialog {
public:
    explicit TForm_ExportEMF0(QWidget* parent = nullptr);

    QString FileName() const;
    void SetFileName(const QString& name);
    double Scale() const;
    void SetScale(double percent);
    TWhatToExport WhatToExport() const;
    void SetWhatToExport(TWhatToExport what);
    TExportTo ExportTo() const;
    void SetExportTo(TExportTo to);
    bool AAFont() const;

    QLineEdit* FilenameEdit = nullptr;
    QComboBox* l_Scale = nullptr;
    QSpinBox* UpDown_Scale = nullptr;
    QRadioButton* rg_CoEksportowac[3] = {};
    QRadioButton* rg_To[3] = {};
    QCheckBox* c_AAFont = nullptr;
    QComboBox* c_PrinterList = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    bool ToPrinter = false;

    // OK: closes the dialog only for a name that may be written.
    void Button1Click();
    // Asks for the file (the save dialog); a test answers it. Shown, the
    // dialog asks at once.
    std::function<QString(const QString& current)> ChooseFile;

protected:
    void showEvent(QShowEvent* e) override;
};

class TForm_ExportPDF0 : public QDialog {
public:
    explicit TForm_ExportPDF0(QWidget* parent = nullptr);

    QString FileName() const;
    void SetFileName(const QString& name);
    TWhatToExport WhatToExport() const;
    void SetWhatToExport(TWhatToExport what);
    // The dialog's mail form: no viewer choice, "Wyślij", a preview button;
    // the file row hidden when the name is given.
    void SetMailMode(bool mail);
    bool AutoLaunch() const;

    QWidget* p_ToFile = nullptr;
    QLineEdit* FilenameEdit = nullptr;
    QRadioButton* rg_CoEksportowac[3] = {};
    QLabel* rg_Caption = nullptr;
    QCheckBox* c_AutoLaunch = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* b_ShowPDF = nullptr;
    bool ToPrinter = false;

    void Button1Click();
    // Asked at once when the dialog is shown without a file name.
    std::function<QString(const QString& current)> ChooseFile;
    // The preview of the mail form: the export to FileName, then "open".
    std::function<void()> OnShowPDF;

protected:
    void showEvent(QShowEvent* e) override;
};

using TExportEMFDialogClass = std::function<std::unique_ptr<TForm_ExportEMF0>(QWidget* parent)>;
using TExportPDFDialogClass = std::function<std::unique_ptr<TForm_ExportPDF0>(QWidget* parent)>;
void SetExportEMFDialogClass(TExportEMFDialogClass make);
void SetExportPDFDialogClass(TExportPDFDialogClass make);
// How a kept dialog is shown; exec() unless a test answers instead.
void SetExportDialogRunner(std::function<int(QDialog&)> run);

// 0 when the dialog is cancelled, 1 after the export.
int ExportPagesToEmf(TFormulData* data, QWidget* control, const QVector<TFormulData*>& list);
// 0 when cancelled, else the result of ExportPagesToPdf.
int ExportToPdfAsked(TFormulData* data, QWidget* control, const QVector<TFormulData*>& list);
// The mail form for a file the caller prepared; fileName returns the name
// used. No viewer is opened.
int ExportToPdfForMail(TFormulData* data, QWidget* control, const QVector<TFormulData*>& list, QString& fileName);

} // namespace orv
