#pragma once
// Reader of the DIG layout text: the lines of a form definition (header line
// removed) become the definition elements of its pages in drawing order.
#include "formmodel/layout/picturemanager.h"
#include "formmodel/layout/sourceelement.h"

#include <QStringList>

namespace orv {

// Scratch values of one element while the text is read.
struct TDigTempRec : TSourceElementTempRec {
    int MargValue = 0;
    TColor FrameColor = clBlack;
    int typ = 0;
    bool Ellipse = false;
    TPictureType PictureType = pt_Unknown;
    uint8_t DateMember = 0; // bit 0 year, bit 1 month, bit 2 day shown
    uint8_t YearLen = 0;
    int MaskType = 0;
    QString CharMask;
};

// Appends the elements of the text to list; elements without a page number
// get defPageNum. A value that does not convert raises EConvertError with a
// Polish message; list then gets nothing and every picture the text
// registered is released again. Nothing happens without s or list.
void LoadDigLayout(const QStringList* s, TSourceElementList* list, int defPageNum);

// The colour of colour number n with the given table (from "[KOLORY]").
TColor DigDefaultColor(int n, const QVector<TColor>& colorTable = {});

} // namespace orv
