#pragma once
// The printer chooser and the page-order dialog of the built-in print
// path.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orv {

class TPrinterSelectDialog : public QDialog {
public:
    explicit TPrinterSelectDialog(QWidget* parent = nullptr);
    QComboBox* c_PrinterList = nullptr;
    // The printer chosen with OK.
    QString SelectedPrinter() const { return FSelected; }
    void OKBtnClick();

private:
    QString FSelected;
};

// True for OK; printer gets the chosen printer's name.
bool SelectPrinter(QString& printer, QWidget* parent = nullptr);

class TForm_SelectPages : public QDialog {
public:
    explicit TForm_SelectPages(QWidget* parent = nullptr);

    void SetPageMin(int v);
    void SetPageMax(int v);
    int PageStart() const;
    void SetPageStart(int v);
    int PageStop() const;
    void SetPageStop(int v);
    int PagePerSheet() const;
    void SetPagePerSheet(int v);
    QString Pages() const;
    // "-1" and "-2" (no order for these choices) show an empty result.
    void SetPages(const QString& text);

    QRadioButton *rb_SeqPage, *rb_BookletSingle, *rb_bookletDouble;
    QRadioButton *rb_Sequential, *rb_reSequential;
    QRadioButton *rb_SeqPrint, *rb_SeqRectoFirst, *rb_SeqRectoFirstRev;
    QSpinBox *e_PagesPerSheet, *e_PageStart, *e_PageStop;
    QLineEdit* e_Pages = nullptr;

    // The page-order text for the choices, into the result.
    void Rebuild();
};

// True for OK; pages gets the dialog's result either way.
bool SelectPagesOrder(int pageMin, int pageMax, QString& pages, QWidget* parent = nullptr);

} // namespace orv
