/*
 * Turns a document alias into a Polish caption, and builds or checks the texts that tie a saved
 * set to the program. AliasCaption gets the caption from baseCaption, which scans the rows of
 * captionTable in order and hands back the row's suffix kind through a reference; suffixText then
 * turns that kind and the two flags into a word. Numbered aliases are not parsed: baseCaption
 * generates the numbered names with SymbolWithNumber and compares each with the alias. The table
 * is built on first use and does not change afterwards.
 */
#include "formmodel/rules/aliascaptions.h"

#include "formmodel/rules/r2014.h"
#include "foundation/platform/versioninfo.h"

#include <array>
#include <vector>

namespace orv {

namespace {

// Indexed by the number minus one. The first entry is empty, so document 1 carries no ordinal, and
// the others end in a space because the word is put directly before the caption.
constexpr std::array<const char16_t*, 20> kOrdinalMasculine{
    u"", u"drugi ", u"trzeci ", u"czwarty ", u"piąty ", u"szósty ", u"siódmy ", u"ósmy ",
    u"dziewiąty ", u"dziesiąty ", u"jedenasty ", u"dwunasty ", u"trzynasty ", u"czternasty ",
    u"piętnasty ", u"szesnasty ", u"siedemnasty ", u"osiemnasty ", u"dziewiętnasty ",
    u"dwudziesty "};
// Same order, length and trailing spaces as the masculine list, since ordinalWord uses one index
// and one limit for both.
constexpr std::array<const char16_t*, 20> kOrdinalFeminine{
    u"", u"druga ", u"trzecia ", u"czwarta ", u"piąta ", u"szósta ", u"siódma ", u"ósma ",
    u"dziewiąta ", u"dziesiąta ", u"jedenasta ", u"dwunasta ", u"trzynasta ", u"czternasta ",
    u"piętnasta ", u"szesnasta ", u"siedemnasta ", u"osiemnasta ", u"dziewiętnasta ",
    u"dwudziesta "};

// Which of the four suffixes a caption takes: the taxpayer's or the
// spouse's returns (A, B), the taxpayer's or the spouse's annexes (C, D).
enum class Suffix { None, TaxpayerReturn, SpouseReturn, TaxpayerAnnex, SpouseAnnex };
// The ordinal has to agree in gender with the caption: "drugi PIT/O", but "druga Wpłata dla
// O.P.P.".
enum class Ordinal { None, Masculine, Feminine };

// A group of aliases sharing one suffix kind, number range and ordinal form. With maxNumber 0 the
// aliases are compared literally, otherwise they are patterns. When there are several captions,
// the alias's position picks its caption, so both lists must keep the same order.
struct CaptionRow {
    std::vector<const char16_t*> aliases;
    // One caption per alias, or a single caption for all of them.
    std::vector<const char16_t*> captions;
    // Rows that leave this out, such as the one for PITUZ, get no suffix whatever the flags say.
    Suffix suffix = Suffix::None;
    int maxNumber = 0; // numbered patterns "%n" run 1..maxNumber
    Ordinal ordinal = Ordinal::None;
};

// The first matching row wins, so an alias added to two rows would only ever show the caption of
// the upper one.
const std::vector<CaptionRow>& captionTable()
{
    using S = Suffix;
    // Built on the first call and then shared, so a lookup does not rebuild the vectors.
    static const std::vector<CaptionRow> rows = {
        {{u"PIT36_20", u"PIT37_20", u"PIT38_10", u"PIT39_6", u"P36L_10", u"P28_18", u"P16A_8", u"ZAP3"},
         {u"PIT-36", u"PIT-37", u"PIT-38", u"PIT-39", u"PIT-36L", u"PIT-28", u"PIT-16A", u"ZAP-3"},
         S::TaxpayerReturn},
        {{u"PIT36_20_M", u"PIT37_20_M", u"PIT38_10_M", u"PIT39_6_M", u"P36L_10_M", u"P28_18_M",
          u"P16A_8_M", u"ZAP3_MAL"},
         {u"PIT-36", u"PIT-37", u"PIT-38", u"PIT-39", u"PIT-36L", u"PIT-28", u"PIT-16A", u"ZAP-3"},
         S::SpouseReturn},
        {{u"PITD", u"PIT2K"}, {u"PIT/D", u"PIT-2K"}},
        {{u"PITZ", u"SSER"}, {u"PIT/Z", u"SSE-R"}, S::TaxpayerAnnex},
        {{u"SERA_Z%n"}, {u"SSE-R/A"}, S::TaxpayerAnnex, 5, Ordinal::Masculine},
        {{u"SSEA_Z%n"}, {u"SSE/A"}, S::TaxpayerAnnex, 5, Ordinal::Masculine},
        {{u"PITB_Z%n"}, {u"PIT/B"}, S::TaxpayerAnnex, 5, Ordinal::Masculine},
        {{u"PITO_Z%n", u"PITO_28_Z%n"}, {u"PIT/O"}, S::None, 20, Ordinal::Masculine},
        {{u"PITUZ"}, {u"PIT/UZ"}},
        {{u"PIT28A_Z%n"}, {u"PIT-28/A"}, S::TaxpayerAnnex, 4, Ordinal::Masculine},
        {{u"PIT28B_Z%n"}, {u"PIT-28/B"}, S::TaxpayerAnnex, 3, Ordinal::Masculine},
        {{u"PITM_Z%n"}, {u"PIT/M"}, S::TaxpayerAnnex, 5, Ordinal::Masculine},
        {{u"PITZG_Z%n", u"PITZG36L_Z%n", u"PITZG38_Z%n", u"PITZG39_Z%n"}, {u"PIT/ZG"},
         S::TaxpayerAnnex, 10, Ordinal::Masculine},
        {{u"USPW", u"USPW_28", u"USPW_36", u"USPW_38", u"USPW_39"}, {u"Zapłata podatku"}},
        {{u"UPL1"}, {u"UPL-1"}},
        {{u"BPW_%n", u"BPW_28_%n"}, {u"Wpłata dla O.P.P."}, S::None, 3, Ordinal::Feminine},
        {{u"PITD_M", u"PITD_P", u"PIT2K_M", u"PIT2K_P"}, {u"PIT/D", u"PIT/D", u"PIT-2K", u"PIT-2K"}},
        {{u"PITZ_M", u"SSER_MAL"}, {u"PIT/Z", u"SSE-R"}, S::SpouseAnnex},
        {{u"SERA_MAL_Z%n"}, {u"SSE-R/A"}, S::SpouseAnnex, 5, Ordinal::Masculine},
        {{u"SSEA_MAL_Z%n"}, {u"SSE/A"}, S::SpouseAnnex, 5, Ordinal::Masculine},
        {{u"PITB_M_Z%n"}, {u"PIT/B"}, S::SpouseAnnex, 5, Ordinal::Masculine},
        {{u"PITO_M_Z%n", u"PITO_28_MAL_Z%n"}, {u"PIT/O"}, S::None, 20, Ordinal::Masculine},
        {{u"PITUZ_M"}, {u"PIT/UZ"}},
        {{u"PIT28A_MAL_Z%n"}, {u"PIT-28/A"}, S::SpouseAnnex, 4, Ordinal::Masculine},
        {{u"PIT28B_MAL_Z%n"}, {u"PIT-28/B"}, S::SpouseAnnex, 3, Ordinal::Masculine},
        {{u"PITM_M_Z%n"}, {u"PIT/M"}, S::SpouseAnnex, 5, Ordinal::Masculine},
        {{u"PITZG_M_Z%n", u"PITZG36L_M_Z%n", u"PITZG38_M_Z%n", u"PITZG39_M_Z%n"}, {u"PIT/ZG"},
         S::SpouseAnnex, 10, Ordinal::Masculine},
        // The spouse's PIT-36L payment is USPW_36L_M while the taxpayer's is
        // USPW_36: both names are in use and stay as they are.
        {{u"USPW_M", u"USPW_28_M", u"USPW_36L_M", u"USPW_38_M", u"USPW_39_M"}, {u"Zapłata podatku"}},
        {{u"BPW_%n_M", u"BPW_28_%n_M"}, {u"Wpłata dla O.P.P."}, S::None, 3, Ordinal::Feminine},
    };
    return rows;
}

// The words begin with a space because they are appended to the caption. With husband set and
// neutral not set, PIT37_20 reads "PIT-37 męża" and PIT37_20_M reads "PIT-37 żony".
QString suffixText(Suffix suffix, bool neutral, bool husband)
{
    switch (suffix) {
    case Suffix::TaxpayerReturn:
        return husband ? QStringLiteral(" męża") : QString();
    case Suffix::SpouseReturn:
        // neutral is tested before husband, so a neutral set gets " małżonka" even when husband is
        // true.
        return neutral ? QStringLiteral(" małżonka") : husband ? QStringLiteral(" żony") : QString();
    case Suffix::TaxpayerAnnex:
        // Annexes depend on neutral alone: PITZ reads "PIT/Z podatnika" in a neutral set and plain
        // "PIT/Z" in any other.
        return neutral ? QStringLiteral(" podatnika") : QString();
    case Suffix::SpouseAnnex:
        return neutral ? QStringLiteral(" małżonka") : QString();
    case Suffix::None:
        break;
    }
    return {};
}

QString ordinalWord(Ordinal kind, int n)
{
    if (kind == Ordinal::None)
        return {};
    // Keeps the index n - 1 within 0..19; a number outside the word lists is written in digits, 21
    // giving "21 ".
    if (n < 1 || n > 20)
        return QString::number(n) + u' ';
    return QString::fromUtf16(kind == Ordinal::Feminine ? kOrdinalFeminine[n - 1]
                                                        : kOrdinalMasculine[n - 1]);
}

// The base caption with its ordinal word, empty when the alias is unknown.
QString baseCaption(const QString& alias, Suffix& suffix)
{
    for (const CaptionRow& row : captionTable()) {
        int index = 0;
        for (const char16_t* pattern : row.aliases) {
            const QString p = QString::fromUtf16(pattern);
            // at() checks the bound, so a row with several captions but fewer than its aliases
            // throws here instead of reading past the list.
            const char16_t* caption = row.captions.size() == 1 ? row.captions.front()
                                                               : row.captions.at(index);
            // Advanced before the comparisons, so the continue below cannot leave it behind the
            // current alias.
            ++index;
            if (row.maxNumber == 0) {
                if (p == alias) {
                    // Set only on a match; for an unknown alias the caller's own value stays.
                    suffix = row.suffix;
                    return QString::fromUtf16(caption);
                }
                continue;
            }
            // For "PITO_Z%n" this tries PITO_Z1, PITO_Z2 and on up to PITO_Z20. PITO_Z2 matches at
            // n = 2 and gives "drugi " + "PIT/O"; PITO_Z21 matches nothing.
            for (int n = 1; n <= row.maxNumber; ++n) {
                if (SymbolWithNumber(p, n) == alias) {
                    suffix = row.suffix;
                    return ordinalWord(row.ordinal, n) + QString::fromUtf16(caption);
                }
            }
        }
    }
    return {};
}

} // namespace

// Joins ordinal, caption, suffix and main document in that order: PITB_Z2 in a neutral set with
// mainCaption "PIT-36" gives "drugi PIT/B podatnika do: PIT-36".
QString AliasCaption(const QString& alias, const QString& mainCaption, bool neutral, bool husband)
{
    Suffix suffix = Suffix::None;
    QString caption = baseCaption(alias, suffix);
    // Without this exit an unknown alias would return " do: " and the main caption with nothing
    // before them.
    if (caption.isEmpty())
        return {};
    caption += suffixText(suffix, neutral, husband);
    if (!mainCaption.isEmpty())
        caption += QStringLiteral(" do: ") + mainCaption;
    return caption;
}

// baseCaption matches numbered aliases through this function, so a change to the numbering also
// changes which aliases it recognises.
QString SymbolWithNumber(const QString& symbol, int n)
{
    return ReplaceNumberMarks(symbol, n);
}

QString SavedDocCreatorText(const QString& productName)
{
    return productName + QStringLiteral(" wersja późniejsza od 1.0.0.0");
}

QString SavedDocCreatorText()
{
    // The running program's name: read from its file once, not for every
    // document a save writes.
    static const QString productName = GetVersionInfo()->ProductName();
    return SavedDocCreatorText(productName);
}

// Each comparison covers the whole text, so an id that merely begins with an accepted one, such as
// "ZEZNIK2014NG_3", is refused.
bool IsAcceptedProgramId(const QString& id)
{
    if (id.isEmpty())
        return false;
    return id.compare(u"ZEZNIK2014NG", Qt::CaseInsensitive) == 0
        || id.compare(QStringView(kSavedDocProgramId), Qt::CaseInsensitive) == 0;
}

} // namespace orv
