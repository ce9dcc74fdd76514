#pragma once
// What the floating editors of the annexes' special boxes need from the
// in-place editor: a value written as if typed (arithmetic evaluated, the
// expression kept as the box's formula). The user interface implements it
// over its edit manager; tests record the writes.
#include <QString>

namespace orv {

class IFieldEditorSeam {
public:
    virtual ~IFieldEditorSeam() = default;
    // True when written.
    virtual bool UpdateField(const QString& value, const QString& symbol, const QString& subSymbol) = 0;
};

} // namespace orv
