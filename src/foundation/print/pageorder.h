#pragma once
// Placing document pages on printed sheets: the page-order text for several
// pages per sheet, booklets and odd/even passes, and the rotation of a page.
// The page-order text is the sheet-list text that the print sheet reads:
// "[1,2],[3,4]" two sheets of two pages; an empty item a blank place; "S" a
// pause before the next sheet; "A=180 3" page 3 turned upside down.
#include <QString>

namespace orv {

// Options of PrintPageOrder; one of the first three chooses the layout.
enum TPageOrderOption : int {
    po_Sequential = 1,      // N consecutive pages per sheet
    po_BookletSingle = 2,   // booklet printed on one side of the paper
    po_BookletDouble = 4,   // booklet printed on both sides
    po_OddFirst = 8,        // odd sheets, pause, even sheets
    po_OddFirstEvenRev = 16, // odd sheets, pause, even sheets from the end
    po_Descending = 32,     // everything in reverse order
};

constexpr int kMaxPagesPerSheet = 1024;

// Sheets of pagesPerSheet pages for the pages first..last. "-1" for a
// count of 0 (or one above kMaxPagesPerSheet), and for a booklet whose
// count is not a power of two up to 128; "-2" for a booklet of one page per
// sheet. Without a layout option the pages go on in order.
QString PrintPageOrder(int pagesPerSheet, int mode, int firstPage, int lastPage);

// The angle in degrees brought into [0, 360); not a finite number gives 0.
double NormalizeAngle(double angle);

// World transform of the platform's drawing calls.
struct TXForm {
    float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};

// Turns a page of w x h by angle degrees: w and h become the size of the
// turned page's bounding box, and drawing through xform puts the turned page
// inside that box.
void RotationTransform(int& w, int& h, double angle, TXForm& xform);

} // namespace orv
