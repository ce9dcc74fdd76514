#pragma once
// Automatic layout of a form source: headings and rows flow down each A4
// page between fixed margins, a row's cells share its width by their
// weights, and a cell with an explicit rectangle stands where it says.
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
constexpr int kRowHeight = 90;
constexpr int kTitleHeight = 140;
constexpr int kSectionHeight = 50;
constexpr int kSubsectionHeight = 40;
constexpr int kNoteHeight = 40;
constexpr int kSquareSize = 36;

// Raises orv::Exception (Polish, with file and line) when a page's content
// runs past its bottom margin.
QVector<DigBlock> PlaceForm(const FormSource& src);

// The help link of a box: its own, else its section's anchor.
QString SectionAnchor(const QString& letter);

} // namespace orv::layout
