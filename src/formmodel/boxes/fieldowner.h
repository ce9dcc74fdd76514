#pragma once
// What a box asks of the document that holds it: the document's number and
// date defaults, its "no editing" switch, its clock, and the index of boxes
// it keeps. The form document answers; boxes know nothing more of it.
#include "formmodel/boxes/fieldconvert.h"

#include <QChar>
#include <QString>

namespace orv {

class Clock;
class TFormulField;

class TFieldOwner {
public:
    virtual TNumberFormat DefNumberFormat() const = 0;
    virtual QString OwnerDateFormat() const = 0;
    virtual QChar OwnerDateSeparator() const = 0;
    virtual bool OwnerNoEdit() const = 0;
    virtual const Clock* clock() const = 0;
    // A box's symbol or Tab key changed: its index entries follow.
    virtual void FieldKeysChanged(TFormulField* f) = 0;

protected:
    ~TFieldOwner() = default;
};

} // namespace orv
