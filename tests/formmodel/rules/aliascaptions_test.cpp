/*
 * Checks how a form's alias is turned into a Polish caption, together with the smaller rules for
 * numbered symbols, program ids and the creator text of saved documents. The caption cases run as
 * a table through one parameterised test; the rest are direct calls. The tests share no state, so
 * their order does not matter.
 */
#include "formmodel/rules/aliascaptions.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// name becomes part of the gtest name, so it must be unique in the table and use letters, digits
// and underscores. An empty expected text means that the alias gives no caption, even when a main
// caption is passed.
struct CaptionCase {
    const char* name;
    const char* alias;
    const char* mainCaption;
    bool neutral;
    bool husband;
    const char* expected;
};

class AliasCaptionTable : public testing::TestWithParam<CaptionCase> {};
TEST_P(AliasCaptionTable, CaptionFromAlias)
{
    const CaptionCase& c = GetParam();
    EXPECT_EQ(AliasCaption(QString::fromUtf8(c.alias), QString::fromUtf8(c.mainCaption), c.neutral,
                           c.husband),
              QString::fromUtf8(c.expected));
}
// A caption is put together from ordinal, form name, owner and main form: PITZG38_M_Z10 with
// PIT-38 gives "dziesiąty PIT/ZG małżonka do: PIT-38". The first annex carries no ordinal. The
// highest number depends on the form: PITO goes to 20, while PITZG_Z11 is already unknown. For the
// owner, neutral gives podatnika or małżonka and overrides husband; husband alone gives męża, or
// żony on the spouse's form. PITD_P names no owner even with both flags set.
INSTANTIATE_TEST_SUITE_P(Table, AliasCaptionTable,
    testing::Values(
        CaptionCase{"taxpayer_plain", "PIT37_20", "", false, false, "PIT-37"},
        CaptionCase{"taxpayer_husband", "PIT37_20", "", false, true, "PIT-37 męża"},
        CaptionCase{"spouse_wife", "PIT37_20_M", "", false, true, "PIT-37 żony"},
        CaptionCase{"spouse_neutral", "PIT37_20_M", "", true, false, "PIT-37 małżonka"},
        CaptionCase{"spouse_neutral_wins", "PIT37_20_M", "", true, true, "PIT-37 małżonka"},
        CaptionCase{"spouse_plain", "P36L_10_M", "", false, false, "PIT-36L"},
        CaptionCase{"zap3_spouse", "ZAP3_MAL", "", false, true, "ZAP-3 żony"},
        CaptionCase{"pit16a", "P16A_8", "", false, false, "PIT-16A"},
        CaptionCase{"first_pito", "PITO_Z1", "", false, false, "PIT/O"},
        CaptionCase{"second_pito", "PITO_Z2", "", false, false, "drugi PIT/O"},
        CaptionCase{"twentieth_pito", "PITO_28_Z20", "", false, false, "dwudziesty PIT/O"},
        CaptionCase{"pito_21_unknown", "PITO_Z21", "", false, false, ""},
        CaptionCase{"second_pito_to_main", "PITO_Z2", "PIT-37", false, false, "drugi PIT/O do: PIT-37"},
        CaptionCase{"annex_neutral", "PITB_Z3", "", true, false, "trzeci PIT/B podatnika"},
        CaptionCase{"spouse_annex_neutral", "PITZG38_M_Z10", "PIT-38", true, false,
                    "dziesiąty PIT/ZG małżonka do: PIT-38"},
        CaptionCase{"pitzg_11_unknown", "PITZG_Z11", "", false, false, ""},
        CaptionCase{"pit28b_4_unknown", "PIT28B_Z4", "", false, false, ""},
        CaptionCase{"pit28a_fourth", "PIT28A_MAL_Z4", "", false, false, "czwarty PIT-28/A"},
        CaptionCase{"sser_taxpayer", "SSER", "", true, false, "SSE-R podatnika"},
        CaptionCase{"sser_spouse", "SSER_MAL", "", true, false, "SSE-R małżonka"},
        CaptionCase{"pitd_no_suffix", "PITD_P", "", true, true, "PIT/D"},
        CaptionCase{"pit2k_spouse", "PIT2K_M", "", false, false, "PIT-2K"},
        CaptionCase{"payment", "USPW_36", "", false, false, "Zapłata podatku"},
        CaptionCase{"payment_spouse_36l", "USPW_36L_M", "", false, false, "Zapłata podatku"},
        CaptionCase{"payment_spouse_36_unknown", "USPW_36_M", "", false, false, ""},
        CaptionCase{"upl1", "UPL1", "", false, false, "UPL-1"},
        CaptionCase{"opp_first", "BPW_1", "", false, false, "Wpłata dla O.P.P."},
        CaptionCase{"opp_second_feminine", "BPW_2", "", false, false, "druga Wpłata dla O.P.P."},
        CaptionCase{"opp_spouse_third", "BPW_28_3_M", "", false, false, "trzecia Wpłata dla O.P.P."},
        CaptionCase{"lower_case_unknown", "pit37_20", "", false, false, ""},
        CaptionCase{"unknown_with_main", "XYZ", "PIT-37", false, false, ""}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST(SymbolWithNumber, ReplacesTheNumberMark)
{
    // %n and %N put in the number itself; %s puts in a letter counted from A, so 2 gives B.
    EXPECT_EQ(SymbolWithNumber(QStringLiteral("SERA_Z%n"), 3), QStringLiteral("SERA_Z3"));
    EXPECT_EQ(SymbolWithNumber(QStringLiteral("BPW_%N_M"), 2), QStringLiteral("BPW_2_M"));
    EXPECT_EQ(SymbolWithNumber(QStringLiteral("X%s"), 2), QStringLiteral("XB"));
}

TEST(ProgramId, AcceptedIdsIgnoreCase)
{
    EXPECT_TRUE(IsAcceptedProgramId(QStringLiteral("ZEZNIK2014NG")));
    EXPECT_TRUE(IsAcceptedProgramId(QStringLiteral("ZEZNIK2014NG_2_0")));
    EXPECT_TRUE(IsAcceptedProgramId(QStringLiteral("zeznik2014ng_2_0")));
    // The match covers the whole id: a shortened form of an accepted one, such as ZEZNIK2014NG_2,
    // is refused, and so is an empty text.
    EXPECT_FALSE(IsAcceptedProgramId(QStringLiteral("ZEZNIK2014")));
    EXPECT_FALSE(IsAcceptedProgramId(QStringLiteral("ZEZNIK2014NG_2")));
    EXPECT_FALSE(IsAcceptedProgramId(QString()));
    // fromUtf16 without a length reads up to the terminating zero, so the constant must end with
    // one. Its value must also stay among the accepted ids.
    EXPECT_TRUE(IsAcceptedProgramId(QString::fromUtf16(kSavedDocProgramId)));
}

TEST(ProgramId, CreatorTextNamesTheProduct)
{
    EXPECT_EQ(SavedDocCreatorText(QStringLiteral("ZEZNIK2014NG")),
              QStringLiteral("ZEZNIK2014NG wersja późniejsza od 1.0.0.0"));
    // Without an argument: the product name of the program's version record,
    // not the short name the application registers with the platform.
    EXPECT_EQ(SavedDocCreatorText(), QStringLiteral("Zeznik 2014 wersja późniejsza od 1.0.0.0"));
}

} // namespace
} // namespace orv
