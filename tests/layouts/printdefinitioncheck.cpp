/*
 * Gathers the faults of a print definition as a list of Polish messages, empty when none is found.
 * The definition is loaded first, then the IDs of the graphic elements are pooled from its pages,
 * and finally the form's visible boxes are looked up by symbol and matched against that pool. Most
 * faults add a message and let the check go on, but a missing design or field list ends it early.
 */
#include "printdefinitioncheck.h"

#include "formmodel/boxes/formulfield.h"
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"

#include <QSet>

namespace orv::test {

using namespace orv::afi2;

QStringList CheckPrintDefinition(const QByteArray& afi2, const TFormulData& doc)
{
    QStringList problems;
    TAFI2FormulDefinition def;
    if (!def.LoadFromStrings(QString::fromUtf8(afi2)))
        problems << QStringLiteral("definicja wydruku się nie wczytuje");
    problems << def.ErrorsList();
    // Both loops below dereference these objects, so without them the messages gathered so far are
    // returned at once.
    TAFI2FormulDesign* design = def.FormulDesign();
    if (!design || !design->FieldsDefinitions())
        return problems << QStringLiteral("brak GRAPHICS albo FIELDSDEF");
    problems << design->ErrorsList();

    QSet<int> elements;
    for (int p = 0; p < design->PageDefCount(); ++p) {
        TAFI2PageDefinition* page = design->GetPageDefinition(p);
        bool sheet = false;
        for (TAFI2Basic* b : page->Elements) {
            if (auto* e = dynamic_cast<TAFI2GraphicElement*>(b)) {
                elements.insert(e->ID());
                // The rectangle must equal the page's exactly. A page with an empty rectangle
                // never matches and is therefore reported.
                if (dynamic_cast<TAFI2Rectangle*>(e) && !page->PageRect().isEmpty() && e->GetRect() == page->PageRect())
                    sheet = true;
            }
        }
        if (!sheet)
            problems << QStringLiteral("strona %1 nie ma elementu całego arkusza").arg(page->ID());
    }
    TAFI2DataFieldsDefinitions* fields = design->FieldsDefinitions();
    QHash<QString, TAFI2FieldDefinition*> bySymbol;
    // With a repeated symbol the later definition replaces the earlier one.
    for (int i = 0; i < fields->Count(); ++i)
        bySymbol.insert(fields->GetFieldDefinition(i)->Symbol(), fields->GetFieldDefinition(i));
    for (int i = 0; i < doc.FieldList.Count(); ++i) {
        const TFormulField* f = doc.FieldList[i];
        if (f->Hidden)
            continue;
        // A box with a sub-symbol is looked up under both parts, so symbol 6 with sub-symbol 1
        // becomes 6_1.
        const QString symbol = f->SubSymbol().isEmpty() ? f->Symbol() : f->Symbol() + u'_' + f->SubSymbol();
        TAFI2FieldDefinition* d = bySymbol.value(symbol, nullptr);
        bool bound = false;
        // One element found on some page is enough. A box without a definition skips the loop and
        // gets the same message as an unbound one.
        for (int g = 0; d && g < d->GraphicElementCount(); ++g)
            bound = bound || elements.contains(d->GetGraphicElementID(g));
        if (!bound)
            problems << QStringLiteral("pole %1 nie ma elementu na wydruku").arg(symbol);
    }
    return problems;
}

} // namespace orv::test
