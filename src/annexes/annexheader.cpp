/*
 * Supplies what the annexes share in their header: links for the identification boxes, answers
 * that need no document, and a run of box numbers. A code without an answer of its own passes on
 * to ModuleInfoAnswer.
 */
#include "annexes/annexheader.h"

namespace orv {

bool LinkAnnexIdentification(TPITFormulCalc& pf, bool taxpayers) {
    // Any existing link counts, so this must run before other links are added to the document.
    if (pf.FieldLinkList.Count() > 0)
        return false;
    const QString prefix = taxpayers ? QStringLiteral("1") : QStringLiteral("2");
    pf.AddLinksEx({1}, true, {QStringLiteral("NIP_PESEL")}, prefix);
    pf.AddLinks({2, 3, 4, 5}, prefix);
    return true;
}

QVariant AnnexHeaderAnswer(const TAnnexHeaderInfo& info, uint8_t code) {
    switch (code) {
    case 0: return QStringLiteral("01");
    case 3: return QString::fromUtf8(info.shortCaption);
    case 13:
        if (info.subgroup)
            return QString::fromUtf8(info.subgroup);
        break;
    case 28: return 3;
    case 53:
        if (info.answersCode53)
            return 1;
        break;
    default: break;
    }
    return ModuleInfoAnswer(info.module, code);
}

QVector<uint16_t> AnnexBoxesInTurn(uint16_t last) {
    QVector<uint16_t> t;
    for (uint16_t n = 1; n <= last; ++n)
        t << n;
    return t;
}

} // namespace orv
