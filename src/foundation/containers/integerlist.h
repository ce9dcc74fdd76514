#pragma once
// A sorted list of integers whose comma text ("3,5,12") is how sets of
// ids are stored and shown.
#include "foundation/text/numtext.h"  // StrictTextToInt, which the comma text uses
#include "foundation/containers/sortedlist.h"

#include <QString>
#include <QStringList>

namespace orv {

class TIntegerList : public TSortedList<int> {
public:
    // Always the signed integer order; a CompareProc is ignored.
    int Compare(const int& item1, const int& item2) const override;

    // The integers in list order, separated by ",".
    QString CommaText() const;
    // Clears the list and adds every item of the comma text (items split at
    // "," and blanks, a double-quoted item taken whole). An item that is not
    // an integer raises EConvertError; the list then holds the items before
    // it.
    void SetCommaText(const QString& text);
};

} // namespace orv
