// An amount shown in its box's form and stored straight, against the same
// amount stored by reading its shown text again: boxes of every form of
// the program's definitions and of odd forms go through the same seeded
// stores, reads and calculations twice, and must end alike after each.
#include "settest.h"
#include "../support/seededamount.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/layout/sourceelement.h"
#include "foundation/text/formatsettings.h"
#include "resources/formdefinition.h"

#include <QSet>

#include <cstdint>
#include <memory>
#include <random>

using namespace orv;
using namespace orv::test;

namespace {

// Every shown amount read back from its text for one scope: the oracle.
struct ReadingBack {
    ReadingBack() { TFormulField::SetStoreShownAmountsDirectly(false); }
    ~ReadingBack() { TFormulField::SetStoreShownAmountsDirectly(true); }
};

// Change notices of the boxes of a document, in order.
struct NoticeLog {
    QStringList notices;
    void listen(TFormulData& d)
    {
        for (int i = 0; i < d.FieldList.Count(); ++i) {
            TFormulField* f = d.FieldList[i];
            const TFieldNotify own = f->OnChange;
            f->OnChange = [this, own](TFormulField* b) {
                notices << b->LongSymbol();
                if (own)
                    own(b);
            };
        }
    }
};

// A document of one odd form; the box reads the element, else the document.
struct OddFormDoc {
    TSourceField element;
    NoticeLog log;
    TFormulData doc;
};
struct BoxDocPair {
    OddFormDoc docs[2];
};

QString stateOf(const TFormulField* f, const TFormulData* d)
{
    const void* sender = f->ErrorSender();
    return QStringList{QString::number(f->Value().typeId()), f->ValueText(), f->ValueVisible(),
                       f->IsValueVisible() ? QStringLiteral("shown") : QStringLiteral("-"), f->Formula(),
                       QString::number(f->AsCurrency().raw()), QString::asprintf("%La", f->AsFloat()),
                       QString::number(int(f->Error())), f->ErrorText(),
                       sender == f ? QStringLiteral("self") : sender ? QStringLiteral("other") : QStringLiteral("none"),
                       f->Changed ? QStringLiteral("changed") : QStringLiteral("-"),
                       f->IsValueChanged ? QStringLiteral("value changed") : QStringLiteral("-"),
                       QString::number(f->DynamicLockValue), d->Changed() ? QStringLiteral("doc changed") : QStringLiteral("-"),
                       d->LastChangedField ? d->LastChangedField->LongSymbol() : QStringLiteral("none")}
        .join(u" | ");
}

// A text as a data file or a user gives it: an amount in some form, or
// something that is none.
QString seededText(std::mt19937_64& random)
{
    static const char* odd[] = {"", "abc", "-0", "1e3", "(12,00)", "12-", "1 000 000 000 000 000", "0,005", "12.5", " 7 "};
    if (random() % 6 == 0)
        return QString::fromLatin1(odd[random() % std::size(odd)]);
    const Currency c = seededAmount(random);
    QString t = currToStrFixed(c, int(random() % 6), random() % 3 == 0 ? u'.' : u',');
    if (random() % 3 == 0) {
        CurrencyTextFormat f;
        f.thousandSeparator = random() % 2 ? QChar(u' ') : QChar(0x00A0);
        t = currToStrCurrency(c, int(random() % 5), f).trimmed();
    }
    return t;
}

// One seeded step on a box.
void step(TFormulField* f, uint64_t op, std::mt19937_64& random)
{
    switch (op % 10) {
    case 0:
    case 1:
    case 2: {
        // A data file's line: the text, then shown in the box's form.
        f->DynamicLockValue = 0;
        f->SetValue(seededText(random));
        if (!f->ValueText().isEmpty() && f->Error() == fe_none)
            f->UpdateVisibleFormat();
        break;
    }
    case 3:
    case 4:
    case 5: f->SetAsCurrency(seededAmount(random)); break;
    case 6: f->UpdateVisibleFormat(); break;
    case 7: f->SetValueSys(currToStrFixed(seededAmount(random), int(random() % 5), u'.')); break;
    case 8:
        switch (random() % 5) {
        case 0: f->SetFormula(QStringLiteral("=2+3")); break;
        case 1: f->SetValueVisible(QStringLiteral("12 345,00")); break;
        case 2: f->SetNoErrorValue(random() % 2 == 0); break;
        case 3: f->SetError(TFormulError(random() % 4)); break;
        default: f->Changed = f->IsValueChanged = false; break;
        }
        break;
    default:
        if (random() % 4 == 0)
            f->Clear();
        else
            f->DynamicLockValue = random() % 3 == 0 ? 1 : 0;
        break;
    }
}

// The two boxes go through the same steps, one of them reading every shown
// amount back; after each step they and their documents are alike.
void compareRuns(TFormulField* direct, TFormulData* directDoc, NoticeLog& directLog, TFormulField* readBack,
                 TFormulData* readBackDoc, NoticeLog& readBackLog, uint64_t seed, int steps, const QString& what)
{
    std::mt19937_64 a(seed), b(seed);
    for (int i = 0; i < steps; ++i) {
        directLog.notices.clear();
        readBackLog.notices.clear();
        step(direct, a(), a);
        {
            ReadingBack slow;
            step(readBack, b(), b);
        }
        ASSERT_EQ(stateOf(direct, directDoc).toStdString(), stateOf(readBack, readBackDoc).toStdString())
            << what.toStdString() << " step " << i;
        ASSERT_EQ(directLog.notices.join(u' ').toStdString(), readBackLog.notices.join(u' ').toStdString())
            << what.toStdString() << " step " << i;
    }
}

// What decides how a box rounds, shows and reads an amount.
QString formOf(const TFormulField* f)
{
    const TNumberFormat n = f->NumberFormat();
    return QStringLiteral("%1/%2/%3/%4/%5%6%7 '%8' '%9' %10/%11")
        .arg(f->Decimal)
        .arg(f->Source() ? int(f->Source()->Decimal) : -1)
        .arg(f->FloatRound)
        .arg(f->TruncDec)
        .arg(f->RoundToUp)
        .arg(f->NullVisible)
        .arg(f->NoNegativeCurrency)
        .arg(n.decSeparator)
        .arg(n.thSeparator)
        .arg(n.currFormat)
        .arg(n.negCurrFormat);
}

} // namespace

TEST(ShownAmounts, EveryFormOfTheProgramStoresAShownAmountAsReadingItsTextAgainWould)
{
    TempFolder tmp;
    SettingsGuard settings(tmp.dir.path());
    TFrame_FormulWindow directFrame, readBackFrame;
    const QStringList symbols = EmbeddedFormSymbols();
    ASSERT_TRUE(symbols.contains(QStringLiteral("PIT37_20")));
    QSet<QString> forms;
    int boxes = 0, straight = 0;
    uint64_t seed = 1;
    for (const QString& symbol : symbols) {
        const QString file = symbol + QStringLiteral(".AFDef");
        TFormulData* direct = directFrame.LoadProject(file, nullptr, directFrame.DocumentCount() > 0, false, false);
        TFormulData* readBack = readBackFrame.LoadProject(file, nullptr, readBackFrame.DocumentCount() > 0, false, false);
        ASSERT_TRUE(direct && readBack) << symbol.toStdString();
        ASSERT_EQ(direct->FieldList.Count(), readBack->FieldList.Count()) << symbol.toStdString();
        NoticeLog directLog, readBackLog;
        directLog.listen(*direct);
        readBackLog.listen(*readBack);
        for (int i = 0; i < direct->FieldList.Count(); ++i) {
            TFormulField* f = direct->FieldList[i];
            TFormulField* g = readBack->FieldList[i];
            ASSERT_EQ(f->LongSymbol(), g->LongSymbol());
            if (f->DataType() != dt_Currency)
                continue;
            ++boxes;
            straight += currencyTextReadsBack(Currency::fromZl(1234), f->Decimal, f->NumberFormat()) ? 1 : 0;
            // Every form of a box in full, and a few more boxes of each form.
            const QString form = formOf(f);
            const bool fresh = !forms.contains(form);
            forms.insert(form);
            if (!fresh && i % 17 != 0)
                continue;
            compareRuns(f, direct, directLog, g, readBack, readBackLog, seed++, fresh ? 400 : 60,
                        symbol + u' ' + f->LongSymbol() + u' ' + form);
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_GT(boxes, 1000);
    // The program's own forms are the ones stored straight.
    EXPECT_EQ(straight, boxes);
    EXPECT_GE(forms.size(), 2);
}

TEST(ShownAmounts, OddFormsStoreAShownAmountAsReadingItsTextAgainWould)
{
    // Decimals 0 to 6, the general form, past eighteen, units of rounding,
    // cutting and rounding up, every sign placement and separators a
    // definition can name, the document's own or the element's.
    static const uint8_t decimals[] = {0, 1, 2, 3, 4, 5, 6, 10, 18, 30};
    static const double units[] = {0, 0, 1, 10, 100, 0.5, 0.01, 0.001, -1};
    static const char16_t decs[] = {u',', u'.', u',', u'.', u' ', u'/', 0};
    static const char16_t ths[] = {u' ', 0x00A0, u'.', u',', u'\'', 0, u'1', u'-'};
    std::mt19937_64 random(2015);
    for (int form = 0; form < 400; ++form) {
        BoxDocPair pair;
        const uint8_t decimal = decimals[random() % std::size(decimals)];
        const bool ownElement = random() % 3 != 0;
        const QChar dec(decs[random() % std::size(decs)]);
        const QChar th = random() % 6 == 0 ? dec : QChar(ths[random() % std::size(ths)]);
        const int currFormat = int(random() % 5);
        const int negFormat = int(random() % 18) - 1;
        const double unit = units[random() % std::size(units)];
        const bool trunc = random() % 4 == 0, up = random() % 4 == 0, nullVisible = random() % 2 == 0;
        const uint8_t elementDecimal = random() % 5 == 0 ? 10 : decimal;
        TFormulField* boxes[2];
        for (int k = 0; k < 2; ++k) {
            OddFormDoc& d = pair.docs[k];
            d.element.Decimal = elementDecimal;
            d.element.DecSeparator = dec;
            d.element.ThSeparator = th;
            d.element.CurrFormat = uint8_t(currFormat);
            d.element.NegCurrFormat = uint8_t(negFormat < 0 ? 20 : negFormat);
            d.doc.DefDecSeparator = dec;
            d.doc.DefThSeparator = th;
            d.doc.DefCurrformat = currFormat;
            d.doc.DefNegCurrformat = negFormat;
            TFormulField* f = d.doc.GetField(QStringLiteral("10"), QString(), 0, dt_Currency, true);
            if (ownElement)
                f->SetSource(&d.element);
            f->Decimal = decimal;
            f->FloatRound = unit;
            f->TruncDec = trunc;
            f->RoundToUp = up;
            f->NullVisible = nullVisible;
            d.log.listen(d.doc);
            boxes[k] = f;
        }
        compareRuns(boxes[0], &pair.docs[0].doc, pair.docs[0].log, boxes[1], &pair.docs[1].doc, pair.docs[1].log,
                    random(), 150, formOf(boxes[0]));
        if (HasFatalFailure())
            return;
    }
}
