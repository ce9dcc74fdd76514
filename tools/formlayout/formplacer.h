#pragma once
// Automatic layout of a form source: headings and rows flow down each A4
// page between fixed margins, a row's cells share its width by their
// weights, and a cell with an explicit rectangle stands where it says.
// Texts are broken into lines that fit their cells, and a row, heading or
// note grows to hold its lines.
// The result is the element blocks of the pages (sheet, shaded headings,
// frames, captions, boxes, check boxes).
#include "formlayout/digblocks.h"
#include "formlayout/formsource.h"

namespace orv::layout {

constexpr int kMarginX = 100;
constexpr int kMarginTop = 100;
constexpr int kContentWidth = kSheetWidth - 2 * kMarginX;
constexpr int kContentBottom = 2870;     // rows must end above this line
constexpr int kHiddenStripY = 2900;      // where hidden boxes are parked
constexpr int kFooterY = 2874;           // the page's footer line, under the content
constexpr int kFooterLine = 24;
constexpr int kRowHeight = 90;
constexpr int kTitleHeight = 140;
constexpr int kSectionHeight = 50;
constexpr int kSubsectionHeight = 40;
constexpr int kNoteHeight = 40;
constexpr int kSquareSize = 36;
// Static texts: the page view's font is as tall as its element, so these
// are the text sizes of the form. Captions, labels, notes and the wording
// of squares share one size; headings and the title are larger.
constexpr int kCaptionLine = 28;
constexpr int kSubsectionLine = 28;
constexpr int kSectionLine = 34;
constexpr int kTitleLine = 52;
constexpr int kCaptionRowHeight = 70; // lower rows print no caption over their boxes
constexpr int kFieldMinHeight = 38;   // a box under its caption, when a row grows for it
// A row of "captions=small" (a sheet of several payment orders, whose rows
// are too low for captions of the usual size) prints them this tall.
constexpr int kSmallCaptionLine = 16;
constexpr int kSmallFieldMinHeight = 20;

// Raises orv::Exception (Polish, with file and line) when a page's content
// runs past its bottom margin.
QVector<DigBlock> PlaceForm(const FormSource& src);

// The help link of a box: its own, else its section's anchor.
QString SectionAnchor(const QString& letter);

} // namespace orv::layout
