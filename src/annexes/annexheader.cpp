#include "annexes/annexheader.h"

namespace orv {

void LinkAnnexIdentification(TPITFormulCalc& pf, bool taxpayers) {
    const QString prefix = taxpayers ? QStringLiteral("1") : QStringLiteral("2");
    pf.AddLinksEx({1}, true, {QStringLiteral("NIP_PESEL")}, prefix);
    pf.AddLinks({2, 3, 4, 5}, prefix);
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

} // namespace orv
