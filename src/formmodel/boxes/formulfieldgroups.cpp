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
// places ("007", "0-7", "1234"): the text its check box is ordered by.
int indexText(int index, char* text) {
    int len = 0;
    unsigned u = index < 0 ? 0u - unsigned(index) : unsigned(index);
    do {
        text[len++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (index < 0)
        text[len++] = '-';
    while (len < 3)
        text[len++] = '0';
    std::reverse(text, text + len);
    return len;
}
} // namespace

bool TCheckBoxMap::indexBefore(int a, int b) {
    // Three digits each: the texts are the numbers with their zeros.
    if (unsigned(a) < 1000u && unsigned(b) < 1000u)
        return a < b;
    char ta[12], tb[12];
    const int la = indexText(a, ta), lb = indexText(b, tb);
    return std::lexicographical_compare(ta, ta + la, tb, tb + lb);
}

void TCheckBoxMap::insert(int index, TFormulField* box) {
    const auto at = std::lower_bound(m_items.begin(), m_items.end(), index,
                                     [](const Item& item, int i) { return indexBefore(item.index, i); });
    m_items.insert(at, Item{index, box});
}

void TCheckBoxMap::removeAll(const TFormulField* box) {
    std::erase_if(m_items, [box](const Item& item) { return item.box == box; });
}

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
    rare().boolFields.insert(f->SubTabIndex, f);
    f->FBitsField = this;
}

void TFormulField::RemoveBoolField(TFormulField* f) {
    if (Destroyed || !f)
        return;
    if (m_rare)
        m_rare->boolFields.removeAll(f);
    if (f->FBitsField == this)
        f->FBitsField = nullptr;
}

TFormulField* TFormulField::BoolField(int i) const {
    if (i < 0 || i >= BoolFieldCount())
        return nullptr;
    return m_rare->boolFields.at(i);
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
