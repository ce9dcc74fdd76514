#pragma once
// A sorted list of integers whose comma text ("3,5,12") is how sets of
// ids are stored and shown.
#include "sortedlist.h"

#include <QString>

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

// The platform's strict integer conversion: optional blanks, a sign,
// decimal digits or hexadecimal ones after "$", "x" or "0x", nothing after
// them, and the value within 32 bits (hexadecimal may fill all 32).
bool StrictTextToInt(QStringView text, int& value);

} // namespace orv
