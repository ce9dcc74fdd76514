#pragma once
// A print definition for the arrangement tests: page k of form SYMBOL
// carries k upright black bars in its left half, so a sheet tells which
// pages it holds by the bars counted in each of its halves.
#include "printdef/model/formuls.h"

#include <QString>

namespace orv::test {

inline QString BarsDefinition(const QString& symbol, int pages)
{
    QString out = QStringLiteral("<FDEF SYMBOL=\"%1\" VERSION=\"V1\"><C>\"Formularz %1\"</C><SC>\"%1\"</SC><GRAPHICS>")
                      .arg(symbol);
    int id = 1000;
    for (int k = 1; k <= pages; ++k) {
        out += QStringLiteral("<PAGEDEF ID=\"%1\"><R>0,0,21000,29700</R><LY ID=\"%2\"><S>\"bg\"</S><CP>\"Tło\"</CP></LY>"
                              "<PN ID=\"%3\"><C>0</C><W>10</W><S>Solid</S></PN>"
                              "<BR ID=\"%4\"><C>0</C><S>Solid</S></BR>")
                   .arg(k)
                   .arg(id + 1)
                   .arg(id + 2)
                   .arg(id + 3);
        id += 3;
        for (int b = 0; b < k; ++b)
            out += QStringLiteral("<RC ID=\"%1\"><R>%2,3000,%3,20000</R></RC>").arg(++id).arg(2000 + b * 1600).arg(2800 + b * 1600);
        out += QStringLiteral("</PAGEDEF>");
    }
    return out + QStringLiteral("<FIELDSDEF></FIELDSDEF></GRAPHICS></FDEF>");
}

// A document of the form in the set's text.
inline QString BarsDocument(const QString& id, const QString& symbol)
{
    return QStringLiteral("<DOCDATA ID=\"%1\"><FDS>\"%2\"</FDS><FDV>\"V1\"</FDV></DOCDATA>").arg(id, symbol);
}

} // namespace orv::test
