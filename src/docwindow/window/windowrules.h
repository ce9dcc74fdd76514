#pragma once
// The rules of the document window that need no widget: the order of the
// tabs and the tree of the set, zoom steps and the zoom selector's texts,
// the numbering of equal captions, the status line, the window caption
// and the error test before printing.
#include <QString>
#include <QStringList>
#include <QVector>

namespace orv {

class TApliParams;
class TFormulData;
class TFrame_FormulWindow;

// --- zoom ---
constexpr double kMinScale = 10;
constexpr double kMaxScale = 1000;
constexpr double kFitWidth = -1;
// One zoom step from the scale shown: a step in goes at most to 1000; a
// step out that would fall below 10 leaves the scale as it was.
double ZoomStep(double shown, double step);
// 10..1000; the fit-to-width value -1 stays.
double ClampScale(double scale);
// The scale a new document's view starts at, from the parameters store
// (0: the form's own, applied when its definition is read).
double InitialViewScale(const TApliParams* params);
// The zoom selector's entries: "Dopasuj", "Dowolna", then the comma list
// of percentages (the default one when empty), each with the decimal
// comma for anything not a digit and " %".
QStringList ScaleSelectorItems(const QString& scaleDefs);
// A scale as the selector writes it: "125 %", "120,5 %".
QString ScaleItemText(double scale);
// The entry that stands for the view's scale: 0 fit to width, the one
// written as the scale, 1 when the free scale is that scale, else -1.
int MatchScaleItem(const QStringList& items, double viewScale, double userScale);
// The number in an entry without its " %"; fallback when it is none.
double ScaleOfItem(const QString& item, double fallback);

// --- tabs and the tree ---
// Attachments right behind their main document, in the order of its
// alias table; a main document standing behind an attachment moves in
// front of it.
QVector<TFormulData*> SortTabs(QVector<TFormulData*> tabs);
struct TFormTreeNode {
    TFormulData* doc = nullptr;
    QString text;
    QVector<TFormTreeNode> children;
};
// The tree of forms: documents without a main document at the top, each
// attachment under every main document of it; captions are the tabs'.
// Top level by caption without regard to case; children by project symbol
// without regard to case, then by caption descending.
QVector<TFormTreeNode> BuildFormTree(const QVector<TFormulData*>& tabs, const QStringList& captions);

// --- captions ---
// The user captions of every document: the saved ones, the calculator's
// own, then (numbered) "[1] ", "[2] " … before each of equal captions.
void UpdateDocumentCaptions(TFrame_FormulWindow& set, bool numbered);
// The status line for the active document.
QString StatusText(const TFormulData* active);
// The window's caption: the file (without the data extension) or the set's
// caption, " - ", the product, " (n)" with several windows, the read-only
// mark.
QString WindowCaption(const QString& dataFileName, const QString& setCaption, const QString& dataFileExt,
                      const QString& productName, int windowNumber, int windowCount, bool readOnly);

// --- printing ---
// "W formularzu "…" wykryto błędy" when a box of the document has an error
// other than information; empty otherwise.
QString PrintErrorText(const TFormulData* doc);

} // namespace orv
