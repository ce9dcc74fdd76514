#pragma once
// A set of returns as text: the clipboard texts of the whole set and of one
// document's boxes, and the INI exchange text of the forms product (files
// "*.PIT"). Everything here is without widgets; docwindow_ui puts the texts
// on the clipboard and asks the questions.
//
// Outside input: a text read from the clipboard or an exchange file names a
// form only by its project symbol, and the documents it holds are read
// through TFrame_FormulWindow::LoadData, which finds their definitions as it
// does for a data file.
#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

namespace orv {

class TFormulData;
class TFormulField;
class TFrame_FormulWindow;

// The first line of the set's clipboard text.
QString ClipboardSetMark();

// The lines of a clipboard text: CR LF, CR or LF end a line; a last empty
// line is no line.
QStringList ClipboardLines(const QString& text);
// The lines as one clipboard text, CR LF between them.
QString ClipboardText(const QStringList& lines);

// The whole set as its clipboard text: the mark, then the block of every
// document as a data file holds it; the documents' modified flags stay.
// Empty when the set has no document or the save was refused.
QString SetClipboardExportText(TFrame_FormulWindow& frame);

enum class TClipboardImport { Loaded, Empty, Foreign, NotRead };
// Rebuilds the set from a set's clipboard text (the save question already
// answered); Empty and Foreign load nothing and leave the set as it is.
TClipboardImport ImportSetFromClipboardText(TFrame_FormulWindow& frame, const QString& text);
// The message of an import that loaded nothing, with its caption.
std::pair<QString, QString> ClipboardImportMessage(TClipboardImport result);

// One document's boxes as "Kopiuj dane" copies them: its saved-document
// text with empty boxes, without system values, by external symbols.
QString CopyDataText(TFormulData& doc);

// Why the lines cannot be pasted into a document (empty when they can),
// and the caption of that message.
QString PasteRefusal(const QStringList& lines);
QString PasteRefusalCaption();

// The box lines the paste writes: the selected lines as they are, or with
// noNum the values of the lines written into the boxes from the chosen box
// on (the part after a line's first "="; an empty line past the last box).
QStringList PasteBoxLines(const QStringList& selected, const QStringList& fieldList, const QString& chosenField,
                          bool noNum);

// Writes the box lines into the document (only into boxes it has) and
// recalculates it when it has a calculator. Section lines among them are
// passed over: a pasted text changes boxes, never the document's
// identity or links.
void PasteIntoDocument(TFrame_FormulWindow& frame, TFormulData& doc, const QStringList& boxLines);

// The exchange text as data-file blocks: 0 without a list, -1 when
// "[Zestawy]" counts no set, -2 (nothing converted) when its sets name more
// forms than a set may hold (1 000), else 1.
int ImportFormSetText(const QStringList* source, QStringList* dest, bool sysValues, bool extSymbols);
// The sets reached from doc as an exchange text: 1, or 0 when an argument
// is missing or a document could not be written (what was written stays).
int ExportFormSetText(TFormulData* doc, QStringList* dest, bool sysValues, bool extSymbols);
// The exchange text converted and loaded as the window's new set; the
// result of the conversion.
int ImportFormulsStd(TFrame_FormulWindow& frame, const QStringList& stdList, bool userInterface, bool calculate);
// The document whose set the export starts from: the first main document
// of doc, else doc itself.
TFormulData* ExportStartDocument(TFormulData* doc);

// An exchange file's lines: a byte-order mark decides the encoding, else
// code page 1250. False (with a Polish message) when it cannot be read.
bool ReadExchangeFile(const QString& fileName, QStringList& lines, QString& error);
// Written in code page 1250, CR LF after each line, beside and renamed.
bool WriteExchangeFile(const QString& fileName, const QStringList& lines, QString& error);

// The messages of the exchange-file commands.
QString ExchangeUnknownFormatText(const QString& fileName);
QString ExchangeExportDoneText(const QString& fileName);
// Said when an exchange file names more forms than a set may hold.
QString ExchangeTooManyFormsText(const QString& fileName);

} // namespace orv
