#pragma once
// A document with a fixed "today" (15 June 2015) and boxes made on demand,
// shared by the box tests.
#include "formmodel/document/formuldata.h"
#include "foundation/dates/daynumber.h"
#include "foundation/text/formatsettings.h"

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orv::test {

struct BoxDoc {
    FixedClock clock{QDate(2015, 6, 15)};
    TFormulData doc;
    TSourceField element; // as the DIG reader makes a field
    BoxDoc() {
        element.DateSeparator = u'-';
        element.DecSeparator = u',';
        element.ThSeparator = u' ';
        element.CurrFormat = 3;
        element.NegCurrFormat = 8;
        doc.SetClock(&clock);
        doc.DefThSeparator = u' ';
        doc.DefDateFormat = QStringLiteral("dd-mm-yyyy");
    }
    // An editable, shown box of the type without definition element.
    TFormulField* box(const QString& symbol, TDataType type, uint8_t decimal = 2) {
        TFormulField* f = doc.GetField(symbol, QString(), 0, type, true);
        f->Decimal = decimal;
        f->Hidden = false;
        f->SetNoEdit(false);
        f->NoTab = false;
        f->DateFormatVisible = QStringLiteral("dd-mm-yyyy");
        return f;
    }
};

// The typed value of a box as one text, for tables.
inline QString typedText(TFormulField* f) {
    switch (f->DataType()) {
    case dt_Currency: return QString::number(f->AsCurrency().raw());
    case dt_Percent:
    case dt_Float: return floatToStrGeneral(f->AsFloat(), 18, u'.');
    case dt_Number: return QString::number(f->AsNumber());
    case dt_Date: return f->AsDate() == 0 ? QString() : dateFromDayNumber(f->AsDate()).toString(Qt::ISODate);
    case dt_Bits: return TFormulField::BitsToText(f->AsBits());
    default: return f->ValueText();
    }
}

} // namespace orv::test
