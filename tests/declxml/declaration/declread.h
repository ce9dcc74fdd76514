#pragma once
// Reading a built declaration back: the P_n elements under every
// PozycjeSzczegolowe by owner (the return, or an annex's occurrence
// "Zalacznik_X#i"), element texts by a path of local names, and the box
// as the XML writes it.
#include "formmodel/boxes/formulfield.h"
#include "foundation/dates/daynumber.h"
#include "foundation/text/formatsettings.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <libxml/tree.h>

namespace orv::test {

inline QString NodeName(const xmlNode* n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

inline QString NodeText(xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return s;
}

inline void CollectPositions(xmlNode* n, const QString& owner, QMap<QString, QString>& out, QMap<QString, int>& counts) {
    for (xmlNode* c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const QString name = NodeName(c);
        QString o = owner;
        if (name.startsWith(QStringLiteral("Zalacznik_")))
            o = name + u'#' + QString::number(counts[name]++);
        if (name.startsWith(QStringLiteral("P_")) && NodeName(n) == u"PozycjeSzczegolowe")
            out.insert(o + u':' + name.mid(2), NodeText(c));
        CollectPositions(c, o, out, counts);
    }
}

// The first element down the path of local names ("Naglowek/KodUrzedu"),
// null when there is none.
inline xmlNode* FindPath(xmlNode* root, const QString& path) {
    xmlNode* at = root;
    for (const QString& step : path.split(u'/')) {
        xmlNode* next = nullptr;
        for (xmlNode* c = at ? at->children : nullptr; c && !next; c = c->next)
            if (c->type == XML_ELEMENT_NODE && NodeName(c) == step)
                next = c;
        at = next;
    }
    return at;
}

// The box as the XML writes it; given what was written, a position printed
// in whole zloty holds the whole amount ("7888", where the box is 7888.00).
inline QString XmlValueOf(TFormulField* f, const QString& written = QString()) {
    switch (f->DataType()) {
    case dt_Currency: {
        QString v = currToStrFixed(f->AsCurrency(), 2, u'.');
        if (!written.isEmpty() && !written.contains(u'.') && v.endsWith(QStringLiteral(".00")))
            v.chop(3);
        return v;
    }
    case dt_Number: return QString::number(f->AsNumber());
    // A date box may keep its system form as a day number, so compare the date itself.
    case dt_Date: return f->ValueSys().isEmpty() ? QString() : dateFromDayNumber(f->AsDate()).toString(QStringLiteral("dd-MM-yyyy"));
    default: return f->ValueVisible();
    }
}

} // namespace orv::test
