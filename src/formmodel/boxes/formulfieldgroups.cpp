// Boxes of a box: the sub-fields of a main box, the check boxes of a bits
// box, and the hint lines of a box.
#include "formmodel/boxes/formulfield.h"

#include <algorithm>
#include <utility>

namespace orv {

// --- sub-fields ------------------------------------------------------------

void TFormulField::SetMainField(TFormulField* main) {
    if (main == FMainField)
        return;
    if (main == this) {
        AddSubField(this);
        return;
    }
    if (FMainField)
        FMainField->RemoveSubField(this);
    FMainField = nullptr;
    if (main)
        main->AddSubField(this);
}

void TFormulField::AddSubField(TFormulField* f) {
    if (!f || Destroyed)
        return;
    if (f == this) {
        // A box listed among its own sub-fields keeps its main box: being
        // its own would make every change notify itself without end.
        if (!rare().subFields.contains(f))
            rare().subFields.append(f);
        return;
    }
    if (f->FMainField && f->FMainField != this)
        f->FMainField->RemoveSubField(f);
    if (!rare().subFields.contains(f))
        rare().subFields.append(f);
    f->FMainField = this;
}

void TFormulField::RemoveSubField(TFormulField* f) {
    if (Destroyed || !f)
        return;
    if (m_rare)
        m_rare->subFields.removeAll(f);
    if (f->FMainField == this)
        f->FMainField = nullptr;
}

void TFormulField::MainFieldDestroyed() { FMainField = nullptr; }

// --- check boxes of a bits box ---------------------------------------------

namespace {
// The index in decimals with its sign, zeros put before it up to three
// places ("007", "0-7", "1234"). Made for every check box a set reads, so
// written in place.
QString boolKey(int subTabIndex) {
    char16_t text[12];
    int len = 0;
    unsigned u = subTabIndex < 0 ? 0u - unsigned(subTabIndex) : unsigned(subTabIndex);
    do {
        text[len++] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (subTabIndex < 0)
        text[len++] = u'-';
    while (len < 3)
        text[len++] = u'0';
    std::reverse(text, text + len);
    return QString(reinterpret_cast<const QChar*>(text), len);
}
} // namespace

void TFormulField::SetBitsField(TFormulField* bits) {
    if (bits == FBitsField)
        return;
    if (FBitsField)
        FBitsField->RemoveBoolField(this);
    FBitsField = nullptr;
    if (bits)
        bits->AddBoolField(this);
}

void TFormulField::AddBoolField(TFormulField* f) {
    if (!f || Destroyed)
        return;
    if (f->FBitsField && f->FBitsField != this)
        f->FBitsField->RemoveBoolField(f);
    for (TFormulField* g : std::as_const(rare().boolFields))
        if (g == f)
            return;
    rare().boolFields.insert(boolKey(f->SubTabIndex), f);
    f->FBitsField = this;
}

void TFormulField::RemoveBoolField(TFormulField* f) {
    if (Destroyed || !f)
        return;
    if (m_rare) {
        QMultiMap<QString, TFormulField*>& bools = m_rare->boolFields;
        for (auto it = bools.begin(); it != bools.end();) {
            if (it.value() == f)
                it = bools.erase(it);
            else
                ++it;
        }
    }
    if (f->FBitsField == this)
        f->FBitsField = nullptr;
}

TFormulField* TFormulField::BoolField(int i) const {
    if (i < 0 || i >= BoolFieldCount())
        return nullptr;
    return *std::next(m_rare->boolFields.cbegin(), i);
}

void TFormulField::BitsFieldDestroyed() { FBitsField = nullptr; }

// --- hints -------------------------------------------------------------------

namespace {
// Ends each part of a hint key: a group or paragraph id may be longer than
// its three places, so the text cannot be found by a fixed offset.
constexpr QChar kHintKeyEnd{0x1F};

// The paragraph part and the text of a hint line (lines from before the
// key marks had nine fixed places).
std::pair<QStringView, QStringView> hintParts(const QString& line) {
    const qsizetype a = line.indexOf(kHintKeyEnd);
    const qsizetype b = a < 0 ? -1 : line.indexOf(kHintKeyEnd, a + 1);
    const qsizetype c = b < 0 ? -1 : line.indexOf(kHintKeyEnd, b + 1);
    if (c < 0)
        return {QStringView(line).mid(3, 3), QStringView(line).mid(9)};
    return {QStringView(line).mid(a + 1, b - a - 1), QStringView(line).mid(c + 1)};
}
} // namespace

void TFormulField::AddHint(const QString& tx, const QString& idAkapitu, const QString& idGR,
                           bool isLabelField) {
    // Built in one string: every text element of a layout adds hints.
    QString line;
    line.reserve(std::max<qsizetype>(idGR.size(), 3) + std::max<qsizetype>(idAkapitu.size(), 3) + 12 + tx.size());
    const auto justified = [&line](QStringView part, char16_t fill) {
        for (qsizetype i = part.size(); i < 3; ++i)
            line += QChar(fill);
        line += part;
        line += kHintKeyEnd;
    };
    justified(idGR, isLabelField ? u' ' : u'0');
    justified(idAkapitu, u'0');
    // The running number in the key keeps every line apart.
    justified(QString::number(HintList.size()), u'0');
    line += tx;
    HintList.edit().append(std::move(line));
}

QString TFormulField::Hint() const {
    QStringList lines = HintList;
    lines.sort();
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto [paragraph, text] = hintParts(lines[i]);
        if (i > 0)
            out += QStringLiteral("\r\n");
        out += text;
        if (i > 0 && paragraph != hintParts(lines[i - 1]).first)
            out += QStringLiteral("\r\n");
    }
    auto addPart = [&out](const QString& part) {
        if (!out.isEmpty())
            out += QStringLiteral("\n\n");
        out += part;
    };
    if (!Note.isEmpty())
        addPart(QStringLiteral("Notatka:\n") + Note);
    if (!AddendsString().isEmpty())
        addPart(QStringLiteral("To pole posiada dane w sumatorze lub oknie obliczeniowym."));
    if (NoCalc)
        addPart(QStringLiteral("Użytkownik zablokował obliczanie tego pola."));
    return out;
}

} // namespace orv
