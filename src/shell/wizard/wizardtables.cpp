/*
 * Holds the rule table of the wizard's pages and makes the objects that work from it. RuleRows
 * hands out the rows of one page; TWizardPageState reads them to create and own the buttons, count
 * editors and layout choosers they name; BuildLinks reads them again to join those controls into a
 * TLinkControl. The state must therefore exist before the links, and the links must be cleared
 * before the state goes. A name is the only tie between table and controls, so a name spelled
 * differently in two rows gives two controls.
 */
#include "shell/wizard/wizardtables.h"

namespace orv {

namespace {

// Which filing pages a rule row belongs to.
enum TPages : unsigned { OnPodatnik = 1, OnSamotna = 2, OnMalzonkowieR = 4, OnMalzonkowieO = 8 };

// One row with the set of pages it serves. Within a page the rows for returns must stand before
// those for annexes, because TNewDeclarationLogic::Accept walks them once and an annex takes over
// the ids its returns got earlier in the walk.
struct TPageRule {
    // TPages bits joined by or. OnPodatnik | OnSamotna is 3, and 3 & OnSamotna is 2, so such a row
    // shows up on the single parent's page as well as on the single taxpayer's.
    unsigned Pages;
    // The values stand in this order: return or annex, button, project symbol, alias, needed
    // buttons, excluded buttons, count editor, highest count, layout chooser. Button lists are
    // separated by spaces. A button may lead several rows of a page: b_Prz with PIT-36 and PIT-38
    // chosen makes two payment orders, USPW for the first and USPW_38 for the second.
    TRuleRow Row;
};

// The rows of all pages, each page's in its own order. The payment order's
// symbol takes its layout code; "%n" in an alias is the copy number.
const TPageRule kRules[] = {
    {OnPodatnik, {true, "b_PIT28DG", "P28_18", "P28_18", "", "", "", 1, ""}},
    {OnPodatnik, {true, "b_PIT28N", "P28_18", "P28N_18", "", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {true, "b_PIT36", "PIT36_20", "PIT36_20", "", "", "", 1, ""}},
    {OnPodatnik, {true, "b_PIT36L", "P36L_10", "P36L_10", "", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {true, "b_PIT37", "PIT37_20", "PIT37_20", "", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {true, "b_PIT38", "PIT38_10", "PIT38_10", "", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {true, "b_PIT39", "PIT39_6", "PIT39_6", "", "", "", 1, ""}},
    {OnPodatnik, {true, "b_PIT16A", "P16A_8", "P16A_8", "", "", "", 1, ""}},
    {OnSamotna, {true, "b_PIT28DG", "P28_18", "P28_18", "", "", "", 1, ""}},
    {OnSamotna, {true, "b_PIT28N", "P28_18", "P28N_18", "", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {true, "b_ZAP3", "ZAP3_3", "ZAP3", "", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PITD", "PITD_24", "PITD", "b_PIT28DG b_PIT28N b_PIT36 b_PIT37", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PIT2K", "PIT2K_8", "PIT2K", "b_PITD", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PITO28", "PITO_20", "PITO_28_Z%n", "b_PIT28DG b_PIT28N", "", "e_IlePITO28", 20, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PITO36", "PITO_20", "PITO_Z%n", "b_PIT36 b_PIT37", "", "e_IlePITO36", 20, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PITUZ36", "PITUZ_1", "PITUZ", "b_PITO36", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PIT28A", "P28A_15", "PIT28A_Z%n", "b_PIT28DG b_PIT28N", "", "e_ilePIT28A", 4, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PIT28B", "P28B_13", "PIT28B_Z%n", "b_PIT28DG", "", "e_ilePIT28B", 3, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PITM", "PITM_6", "PITM_Z%n", "b_PIT36", "", "e_IlePITM", 2, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PITZG", "PITZG_5", "PITZG_Z%n", "b_PIT36", "", "e_IlePITZG", 10, ""}},
    {OnPodatnik, {false, "b_PITZG36L", "PITZG_5", "PITZG36L_Z%n", "b_PIT36L", "", "e_IlePITZG36L", 10, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PITZG38", "PITZG_5", "PITZG38_Z%n", "b_PIT38", "", "e_IlePITZG38", 10, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PITZG39", "PITZG_5", "PITZG39_Z%n", "b_PIT39", "", "e_ilePITZG39", 10, ""}},
    {OnPodatnik, {false, "b_PITB36", "PITB_13", "PITB_Z%n", "b_PIT36", "b_PIT36L", "e_ILEPITB", 5, ""}},
    {OnSamotna, {false, "b_PITB36", "PITB_13", "PITB_Z%n", "b_PIT36", "", "e_ILEPITB", 5, ""}},
    {OnPodatnik | OnSamotna, {false, "b_PITB", "PITB_13", "PITB_Z%n", "b_PIT36L", "", "e_ILEPITB", 5, ""}},
    {OnPodatnik, {false, "b_PITZ", "PITZ_5", "PITZ", "b_PITB36 b_PITB", "", "", 1, ""}},
    {OnSamotna, {false, "b_PITZ", "PITZ_5", "PITZ", "b_PITB36", "", "", 1, ""}},
    {OnPodatnik | OnSamotna, {false, "b_SSER", "SSER_2", "SSER", "b_PIT36", "b_PIT36L", "", 1, ""}},
    {OnPodatnik | OnSamotna, {false, "b_SSERA", "SERA_2", "SERA_Z%n", "b_SSER", "b_PIT36L", "e_ileSSERA", 5, ""}},
    {OnPodatnik | OnSamotna, {false, "b_SSEA", "SSEA_1A", "SSEA_Z%n", "b_SSER", "b_PIT36L", "e_IleSSEA", 5, ""}},
    {OnPodatnik | OnSamotna, {false, "b_Prz", "USP%s_%s", "USPW", "b_PIT36 b_PIT37", "", "", 1, "c_prz"}},
    {OnPodatnik | OnSamotna, {false, "b_Prz", "USP%s_%s", "USPW_28", "b_PIT28DG b_PIT28N", "", "", 1, "c_prz"}},
    {OnPodatnik, {false, "b_Prz", "USP%s_%s", "USPW_36", "b_PIT36L", "", "", 1, "c_prz"}},
    {OnPodatnik | OnSamotna, {false, "b_Prz", "USP%s_%s", "USPW_38", "b_PIT38", "", "", 1, "c_prz"}},
    {OnPodatnik | OnSamotna, {false, "b_Prz", "USP%s_%s", "USPW_39", "b_PIT39", "", "", 1, "c_prz"}},
    {OnMalzonkowieR, {true, "b_PIT36_w", "PIT36_20", "PIT36_20", "", "", "", 1, ""}},
    {OnMalzonkowieR, {true, "b_PIT37_w", "PIT37_20", "PIT37_20", "", "", "", 1, ""}},
    {OnMalzonkowieR, {true, "b_PIT28N_p", "P28_18", "P28N_18", "b_PIT36_w b_PIT37_w", "", "", 1, ""}},
    {OnMalzonkowieR, {true, "b_PIT28N_m", "P28_18", "P28N_18_M", "b_PIT36_w b_PIT37_w", "", "", 1, ""}},
    {OnMalzonkowieR, {true, "b_PIT38_p", "PIT38_10", "PIT38_10", "b_PIT36_w b_PIT37_w", "", "", 1, ""}},
    {OnMalzonkowieR, {true, "b_PIT38_m", "PIT38_10", "PIT38_10_M", "b_PIT36_w b_PIT37_w", "", "", 1, ""}},
    {OnMalzonkowieR, {true, "b_PIT39_p", "PIT39_6", "PIT39_6", "b_PIT36_w b_PIT37_w", "", "", 1, ""}},
    {OnMalzonkowieR, {true, "b_PIT39_m", "PIT39_6", "PIT39_6_M", "b_PIT36_w b_PIT37_w", "", "", 1, ""}},
    {OnMalzonkowieR, {true, "b_ZAP3_p", "ZAP3_3", "ZAP3", "", "", "", 1, ""}},
    {OnMalzonkowieR, {true, "b_ZAP3_m", "ZAP3_3", "ZAP3_MAL", "", "", "", 1, ""}},
    {OnMalzonkowieR, {false, "b_PITD_w", "PITD_24", "PITD", "b_PIT36_w b_PIT37_w b_PIT28N_p b_PIT28N_m", "", "", 1, ""}},
    {OnMalzonkowieR, {false, "b_PIT2K_w", "PIT2K_8", "PIT2K", "b_PITD_w", "", "", 1, ""}},
    {OnMalzonkowieR, {false, "b_PITO_w", "PITO_20", "PITO_Z%n", "b_PIT36_w b_PIT37_w", "", "e_IlePITO_w", 20, ""}},
    {OnMalzonkowieR, {false, "b_PITUZ_w", "PITUZ_1", "PITUZ", "b_PITO_w", "", "", 1, ""}},
    {OnMalzonkowieR, {false, "b_PITO28_wp", "PITO_20", "PITO_28_Z%n", "b_PIT28N_p", "", "e_IlePITO28_wp", 20, ""}},
    {OnMalzonkowieR, {false, "b_PITO28_wm", "PITO_20", "PITO_28_MAL_Z%n", "b_PIT28N_m", "", "e_IlePITO28_wm", 20, ""}},
    {OnMalzonkowieR, {false, "b_Prz_w", "USP%s_%s", "USPW", "b_PIT36_w b_PIT37_w", "", "", 1, "c_prz_w"}},
    {OnMalzonkowieR, {false, "b_Prz_w", "USP%s_%s", "USPW_38", "b_PIT38_p", "", "", 1, "c_prz_w"}},
    {OnMalzonkowieR, {false, "b_Prz_w", "USP%s_%s", "USPW_38_M", "b_PIT38_m", "", "", 1, "c_prz_w"}},
    {OnMalzonkowieR, {false, "b_Prz_w", "USP%s_%s", "USPW_39", "b_PIT39_p", "", "", 1, "c_prz_w"}},
    {OnMalzonkowieR, {false, "b_Prz_w", "USP%s_%s", "USPW_39_M", "b_PIT39_m", "", "", 1, "c_prz_w"}},
    {OnMalzonkowieR, {false, "b_Prz_w", "USP%s_%s", "USPW_28", "b_PIT28N_p", "", "", 1, "c_prz_w"}},
    {OnMalzonkowieR, {false, "b_Prz_w", "USP%s_%s", "USPW_28_M", "b_PIT28N_m", "", "", 1, "c_prz_w"}},
    {OnMalzonkowieR, {false, "b_PITM_p", "PITM_6", "PITM_Z%n", "b_PIT36_w", "", "e_IlePITM_p", 2, ""}},
    {OnMalzonkowieR, {false, "b_PITM_m", "PITM_6", "PITM_M_Z%n", "b_PIT36_w", "", "e_IlePITM_m", 2, ""}},
    {OnMalzonkowieR, {false, "b_PITZG_p", "PITZG_5", "PITZG_Z%n", "b_PIT36_w", "", "e_IlePITZG_p", 10, ""}},
    {OnMalzonkowieR, {false, "b_PITZG_m", "PITZG_5", "PITZG_M_Z%n", "b_PIT36_w", "", "e_IlePITZG_m", 10, ""}},
    {OnMalzonkowieR, {false, "b_PITZG38_p", "PITZG_5", "PITZG38_Z%n", "b_PIT38_p", "", "e_IlePITZG38_p", 10, ""}},
    {OnMalzonkowieR, {false, "b_PITZG38_m", "PITZG_5", "PITZG38_M_Z%n", "b_PIT38_m", "", "e_IlePITZG38_m", 10, ""}},
    {OnMalzonkowieR, {false, "b_PITZG39_p", "PITZG_5", "PITZG39_Z%n", "b_PIT39_p", "", "e_IlePITZG39_p", 10, ""}},
    {OnMalzonkowieR, {false, "b_PITZG39_m", "PITZG_5", "PITZG39_M_Z%n", "b_PIT39_m", "", "e_IlePITZG39_m", 10, ""}},
    {OnMalzonkowieR, {false, "b_PITB_p", "PITB_13", "PITB_Z%n", "b_PIT36_w", "", "e_ILEPITB_p", 5, ""}},
    {OnMalzonkowieR, {false, "b_PITB_m", "PITB_13", "PITB_M_Z%n", "b_PIT36_w", "", "e_ILEPITB_m", 5, ""}},
    {OnMalzonkowieR, {false, "b_PITZ_p", "PITZ_5", "PITZ", "b_PITB_p", "", "", 1, ""}},
    {OnMalzonkowieR, {false, "b_PITZ_m", "PITZ_5", "PITZ_M", "b_PITB_m", "", "", 1, ""}},
    {OnMalzonkowieR, {false, "b_SSER_p", "SSER_2", "SSER", "b_PIT36_w", "", "", 1, ""}},
    {OnMalzonkowieR, {false, "b_SSER_m", "SSER_2", "SSER_MAL", "b_PIT36_w", "", "", 1, ""}},
    {OnMalzonkowieR, {false, "b_SSERA_p", "SERA_2", "SERA_Z%n", "b_SSER_p", "", "e_ileSSERA_p", 5, ""}},
    {OnMalzonkowieR, {false, "b_SSERA_m", "SERA_2", "SERA_MAL_Z%n", "b_SSER_m", "", "e_ileSSERA_m", 5, ""}},
    {OnMalzonkowieR, {false, "b_SSEA_p", "SSEA_1A", "SSEA_Z%n", "b_SSER_p", "", "e_IleSSEA_p", 5, ""}},
    {OnMalzonkowieR, {false, "b_SSEA_m", "SSEA_1A", "SSEA_MAL_Z%n", "b_SSER_m", "", "e_IleSSEA_m", 5, ""}},
    {OnMalzonkowieR, {false, "b_PIT28A_p", "P28A_15", "PIT28A_Z%n", "b_PIT28N_p", "", "e_ilePIT28A_p", 4, ""}},
    {OnMalzonkowieR, {false, "b_PIT28A_m", "P28A_15", "PIT28A_MAL_Z%n", "b_PIT28N_m", "", "e_IlePIT28A_m", 4, ""}},
    {OnMalzonkowieR, {false, "b_UPL1", "UPL1_1", "UPL1", "b_PIT36_w b_PIT37_w b_PIT28N_p b_PIT38_p b_PIT39_p", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT28DG_op", "P28_18", "P28_18", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT28N_op", "P28_18", "P28N_18", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT36_op", "PIT36_20", "PIT36_20", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT36L_op", "P36L_10", "P36L_10", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT37_op", "PIT37_20", "PIT37_20", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT38_op", "PIT38_10", "PIT38_10", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT39_op", "PIT39_6", "PIT39_6", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT16A_op", "P16A_8", "P16A_8", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_ZAP3_op", "ZAP3_3", "ZAP3", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT28DG_om", "P28_18", "P28_18_M", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT28N_om", "P28_18", "P28N_18_M", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT36_om", "PIT36_20", "PIT36_20_M", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT36L_om", "P36L_10", "P36L_10_M", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT37_om", "PIT37_20", "PIT37_20_M", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT38_om", "PIT38_10", "PIT38_10_M", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT39_om", "PIT39_6", "PIT39_6_M", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_PIT16A_om", "P16A_8", "P16A_8_M", "", "", "", 1, ""}},
    {OnMalzonkowieO, {true, "b_ZAP3_om", "ZAP3_3", "ZAP3_MAL", "", "", "", 1, ""}},
    {OnMalzonkowieO, {false, "b_PITD_op", "PITD_24", "PITD", "b_PIT28DG_op b_PIT28N_op b_PIT36_op b_PIT37_op b_PIT28DG_om b_PIT28N_om b_PIT36_om b_PIT37_om", "", "", 1, ""}},
    {OnMalzonkowieO, {false, "b_PIT2K_op", "PIT2K_8", "PIT2K", "b_PITD_op", "", "", 1, ""}},
    {OnMalzonkowieO, {false, "b_PITO28_op", "PITO_20", "PITO_28_Z%n", "b_PIT28DG_op b_PIT28N_op", "", "e_IlePITO28_op", 20, ""}},
    {OnMalzonkowieO, {false, "b_PITO28_om", "PITO_20", "PITO_28_MAL_Z%n", "b_PIT28DG_om b_PIT28N_om", "", "e_IlePITO28_om", 20, ""}},
    {OnMalzonkowieO, {false, "b_PITO36_op", "PITO_20", "PITO_Z%n", "b_PIT36_op b_PIT37_op", "", "e_IlePITO36_op", 20, ""}},
    {OnMalzonkowieO, {false, "b_PITO36_om", "PITO_20", "PITO_M_Z%n", "b_PIT36_om b_PIT37_om", "", "e_IlePITO36_om", 20, ""}},
    {OnMalzonkowieO, {false, "b_PITUZ36_op", "PITUZ_1", "PITUZ", "b_PITO36_op", "", "", 1, ""}},
    {OnMalzonkowieO, {false, "b_PITUZ36_om", "PITUZ_1", "PITUZ_M", "b_PITO36_om", "", "", 1, ""}},
    {OnMalzonkowieO, {false, "b_PIT28A_op", "P28A_15", "PIT28A_Z%n", "b_PIT28DG_op b_PIT28N_op", "", "e_ilePIT28A_op", 4, ""}},
    {OnMalzonkowieO, {false, "b_PIT28A_om", "P28A_15", "PIT28A_MAL_Z%n", "b_PIT28DG_om b_PIT28N_om", "", "e_ilePIT28A_om", 4, ""}},
    {OnMalzonkowieO, {false, "b_PIT28B_op", "P28B_13", "PIT28B_Z%n", "b_PIT28DG_op", "", "e_ilePIT28B_op", 3, ""}},
    {OnMalzonkowieO, {false, "b_PIT28B_om", "P28B_13", "PIT28B_MAL_Z%n", "b_PIT28DG_om", "", "e_ilePIT28B_om", 3, ""}},
    {OnMalzonkowieO, {false, "b_PITM_op", "PITM_6", "PITM_Z%n", "b_PIT36_op", "", "e_IlePITM_op", 2, ""}},
    {OnMalzonkowieO, {false, "b_PITM_om", "PITM_6", "PITM_M_Z%n", "b_PIT36_om", "", "e_IlePITM_om", 2, ""}},
    {OnMalzonkowieO, {false, "b_PITZG_op", "PITZG_5", "PITZG_Z%n", "b_PIT36_op", "", "e_IlePITZG_op", 10, ""}},
    {OnMalzonkowieO, {false, "b_PITZG36L_op", "PITZG_5", "PITZG36L_Z%n", "b_PIT36L_op", "", "e_IlePITZG36L_op", 10, ""}},
    {OnMalzonkowieO, {false, "b_PITZG38_op", "PITZG_5", "PITZG38_Z%n", "b_PIT38_op", "", "e_IlePITZG38_op", 10, ""}},
    {OnMalzonkowieO, {false, "b_PITZG39_op", "PITZG_5", "PITZG39_Z%n", "b_PIT39_op", "", "e_ilePITZG39_op", 10, ""}},
    {OnMalzonkowieO, {false, "b_PITZG_om", "PITZG_5", "PITZG_M_Z%n", "b_PIT36_om", "", "e_IlePITZG_om", 10, ""}},
    {OnMalzonkowieO, {false, "b_PITZG36L_om", "PITZG_5", "PITZG36L_M_Z%n", "b_PIT36L_om", "", "e_IlePITZG36L_om", 10, ""}},
    {OnMalzonkowieO, {false, "b_PITZG38_om", "PITZG_5", "PITZG38_M_Z%n", "b_PIT38_om", "", "e_IlePITZG38_om", 10, ""}},
    {OnMalzonkowieO, {false, "b_PITZG39_om", "PITZG_5", "PITZG39_M_Z%n", "b_PIT39_om", "", "e_ilePITZG39_om", 10, ""}},
    {OnMalzonkowieO, {false, "b_PITB36_op", "PITB_13", "PITB_Z%n", "b_PIT36_op", "b_PIT36L_op", "e_ILEPITB_op", 5, ""}},
    {OnMalzonkowieO, {false, "b_PITB_op", "PITB_13", "PITB_Z%n", "b_PIT36L_op", "", "e_ILEPITB_op", 5, ""}},
    {OnMalzonkowieO, {false, "b_PITB36_om", "PITB_13", "PITB_M_Z%n", "b_PIT36_om", "b_PIT36L_om", "e_ILEPITB_om", 5, ""}},
    {OnMalzonkowieO, {false, "b_PITB_om", "PITB_13", "PITB_M_Z%n", "b_PIT36L_om", "", "e_ILEPITB_om", 5, ""}},
    {OnMalzonkowieO, {false, "b_PITZ_op", "PITZ_5", "PITZ", "b_PITB36_op b_PITB_op", "", "", 1, ""}},
    {OnMalzonkowieO, {false, "b_PITZ_om", "PITZ_5", "PITZ_M", "b_PITB36_om b_PITB_om", "", "", 1, ""}},
    {OnMalzonkowieO, {false, "b_SSER_op", "SSER_2", "SSER", "b_PIT36_op", "", "", 1, ""}},
    {OnMalzonkowieO, {false, "b_SSER_om", "SSER_2", "SSER_MAL", "b_PIT36_om", "", "", 1, ""}},
    {OnMalzonkowieO, {false, "b_SSERA_op", "SERA_2", "SERA_Z%n", "b_SSER_op", "", "e_ileSSERA_op", 5, ""}},
    {OnMalzonkowieO, {false, "b_SSERA_om", "SERA_2", "SERA_MAL_Z%n", "b_SSER_om", "", "e_ileSSERA_om", 5, ""}},
    {OnMalzonkowieO, {false, "b_SSEA_op", "SSEA_1A", "SSEA_Z%n", "b_SSER_op", "", "e_IleSSEA_op", 5, ""}},
    {OnMalzonkowieO, {false, "b_SSEA_om", "SSEA_1A", "SSEA_MAL_Z%n", "b_SSER_om", "", "e_IleSSEA_om", 5, ""}},
    {OnMalzonkowieO, {false, "b_Prz_op", "USP%s_%s", "USPW", "b_PIT36_op b_PIT37_op", "", "", 1, "c_prz_op"}},
    {OnMalzonkowieO, {false, "b_Prz_om", "USP%s_%s", "USPW_M", "b_PIT36_om b_PIT37_om", "", "", 1, "c_prz_om"}},
    {OnMalzonkowieO, {false, "b_Prz_op", "USP%s_%s", "USPW_28", "b_PIT28DG_op b_PIT28N_op", "", "", 1, "c_prz_op"}},
    {OnMalzonkowieO, {false, "b_Prz_om", "USP%s_%s", "USPW_28_M", "b_PIT28DG_om b_PIT28N_om", "", "", 1, "c_prz_om"}},
    {OnMalzonkowieO, {false, "b_Prz_op", "USP%s_%s", "USPW_36", "b_PIT36L_op", "", "", 1, "c_prz_op"}},
    {OnMalzonkowieO, {false, "b_Prz_om", "USP%s_%s", "USPW_36L_M", "b_PIT36L_om", "", "", 1, "c_prz_om"}},
    {OnMalzonkowieO, {false, "b_Prz_op", "USP%s_%s", "USPW_38", "b_PIT38_op", "", "", 1, "c_prz_op"}},
    {OnMalzonkowieO, {false, "b_Prz_om", "USP%s_%s", "USPW_38_M", "b_PIT38_om", "", "", 1, "c_prz_om"}},
    {OnMalzonkowieO, {false, "b_Prz_op", "USP%s_%s", "USPW_39", "b_PIT39_op", "", "", 1, "c_prz_op"}},
    {OnMalzonkowieO, {false, "b_Prz_om", "USP%s_%s", "USPW_39_M", "b_PIT39_om", "", "", 1, "c_prz_om"}},
};

// Copies a page's rows in table order. b_PIT28DG and b_PIT28N have a second pair of rows for
// OnSamotna, so there they come after b_PIT39, while OnPodatnik starts with them.
std::vector<TRuleRow> rowsOf(TPages page)
{
    std::vector<TRuleRow> out;
    for (const TPageRule& r : kRules)
        if (r.Pages & page)
            out.push_back(r.Row);
    return out;
}

// Skipping empty parts keeps a doubled or trailing space in a row from turning into a nameless
// button.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Works by name: the prefix covers b_SSER, b_SSERA and b_SSEA with their spouse suffixes, while
// b_UPL1 has to match in full.
bool inHiddenSection(const QString& button)
{
    // The special-economic-zone forms and the e-filing authorisation have
    // no edition for this year; their sections stay hidden.
    return button.startsWith(QLatin1String("b_SSE")) || button == QLatin1String("b_UPL1");
}

} // namespace

// The lists of all pages are made at the first call and kept for the rest of the run, so callers
// may hold the reference. Home gets an empty list, which lets the constructor below loop over it
// without a special case.
const std::vector<TRuleRow>& RuleRows(TWizardPage page)
{
    static const std::vector<TRuleRow> none;
    static const std::vector<TRuleRow> podatnik = rowsOf(OnPodatnik), samotna = rowsOf(OnSamotna),
                                       malzonkowieR = rowsOf(OnMalzonkowieR), malzonkowieO = rowsOf(OnMalzonkowieO);
    switch (page) {
    case TWizardPage::Podatnik: return podatnik;
    case TWizardPage::Samotna: return samotna;
    case TWizardPage::MalzonkowieR: return malzonkowieR;
    case TWizardPage::MalzonkowieO: return malzonkowieO;
    case TWizardPage::Home: break;
    }
    return none;
}

// Builds the page's controls from its rows, then lays groups and visibility over them. Every name
// in a row's button, needs and excludes gets a button, so BuildLinks later finds each one;
// b_PIT36L on the single parent's page, for example, has no row of its own there but is named by
// the row of b_PITB.
TWizardPageState::TWizardPageState(TWizardPage page) : m_page(page)
{
    for (const TRuleRow& r : RuleRows(page)) {
        button(QString::fromLatin1(r.Button));
        for (const QString& n : names(r.Needs))
            button(n);
        for (const QString& n : names(r.Excludes))
            button(n);
        // Count and Layout are C strings; the first character tells whether the row names a
        // control at all.
        if (*r.Count) {
            auto& e = m_editors[QString::fromLatin1(r.Count)];
            if (!e) {
                e = std::make_unique<TCountEditor>();
                e->Name = QString::fromLatin1(r.Count);
                // The first row that names an editor fixes its maximum, so rows sharing one must
                // agree; the two e_ILEPITB rows of a page both say 5.
                e->MaxValue = r.MaxCount;
            }
        }
        if (*r.Layout) {
            // Rows with the same chooser share one object, so a single layout choice serves all
            // payment orders that b_Prz makes.
            auto& c = m_choosers[QString::fromLatin1(r.Layout)];
            if (!c) {
                c = std::make_unique<TLayoutChooser>();
                c->Name = QString::fromLatin1(r.Layout);
            }
        }
    }
    // A set of buttons where pressing one releases the rest. Indexes start at 1 because Press
    // treats 0 as belonging to no group.
    struct Group {
        int index;
        const char* buttons;
    };
    std::vector<Group> groups;
    QStringList oldZap3;
    switch (page) {
    case TWizardPage::Podatnik:
    case TWizardPage::Samotna:
        // A button holds one index, so it can stand in only one group; a second entry would
        // overwrite the first.
        groups = {{1, "b_PIT36 b_PIT37"}, {2, "b_PIT28DG b_PIT28N b_PIT16A"}, {3, "b_ZAP3 b_ZAP3old"}};
        oldZap3 = {QStringLiteral("b_ZAP3old")};
        break;
    case TWizardPage::MalzonkowieR:
        // Each spouse has a ZAP-3 group, while the joint return is a single choice for both.
        groups = {{1, "b_PIT36_w b_PIT37_w"}, {2, "b_ZAP3_p b_ZAP3old_p"}, {3, "b_ZAP3_m b_ZAP3old_m"}};
        oldZap3 = {QStringLiteral("b_ZAP3old_p"), QStringLiteral("b_ZAP3old_m")};
        break;
    case TWizardPage::MalzonkowieO:
        // Groups 1 to 3 are the husband's and 4 to 6 the wife's. With shared numbers, choosing
        // PIT-37 for one would release PIT-36 of the other.
        groups = {{1, "b_PIT36_op b_PIT37_op"}, {2, "b_PIT28DG_op b_PIT28N_op b_PIT16A_op"},
                  {3, "b_ZAP3_op b_ZAP3old_op"}, {4, "b_PIT36_om b_PIT37_om"},
                  {5, "b_PIT28DG_om b_PIT28N_om b_PIT16A_om"}, {6, "b_ZAP3_om b_ZAP3old_om"}};
        oldZap3 = {QStringLiteral("b_ZAP3old_op"), QStringLiteral("b_ZAP3old_om")};
        // One PIT/D and PIT-2K serve the couple: the wife's buttons only mirror.
        button(QStringLiteral("b_PITD_om"));
        button(QStringLiteral("b_PIT2K_om"));
        break;
    case TWizardPage::Home:
        break;
    }
    // Going through button() also creates members that no row names, such as b_ZAP3old and, on the
    // single parent's page, b_PIT16A.
    for (const Group& g : groups)
        for (const QString& n : names(g.buttons))
            button(n)->GroupIndex = g.index;
    for (const QString& n : oldZap3)
        button(n)->Visible = false;
    // Runs once all buttons exist. The buttons are kept, because rows still refer to them; hiding
    // their section is enough for TNewDeclarationLogic::Click to refuse them.
    for (auto& [name, b] : m_buttons)
        if (inHiddenSection(name))
            b->ParentVisible = false;
    // Hidden and not left out, because some rows of this page still name them: b_PIT28B needs
    // b_PIT28DG, and b_PITB needs b_PIT36L. The loop goes through button(), so a name without a
    // row here, such as b_PITZG36L, is created and hidden as well.
    if (page == TWizardPage::Samotna)
        for (const char* n : {"b_PIT36L", "b_PIT28DG", "b_PIT16A", "b_PITZG36L"}) {
            TChoiceButton* b = button(QString::fromLatin1(n));
            b->Down = false;
            b->Visible = false;
        }
    if (page == TWizardPage::Podatnik || page == TWizardPage::Samotna) {
        // Both editors exist by now because rows of both pages name them. The index operator would
        // otherwise insert a null entry and the arrow would follow it, so those rows cannot be
        // removed without these lines.
        m_editors[QStringLiteral("e_IlePITO36")]->MaxValue = 20;
        m_editors[QStringLiteral("e_IlePITO28")]->MaxValue = 20;
    }
}

// Finds a button or creates it under this name. The map owns each button through a unique_ptr, so
// the raw pointers handed out stay valid while more entries are added, and end with this page
// state.
TChoiceButton* TWizardPageState::button(const QString& name)
{
    auto& b = m_buttons[name];
    if (!b) {
        b = std::make_unique<TChoiceButton>();
        // Name repeats the key, so code holding only the pointer can tell which button was
        // pressed.
        b->Name = name;
    }
    return b.get();
}

// Unlike button() this never creates: an unknown name gives null, which callers such as Click take
// as nothing to do.
TChoiceButton* TWizardPageState::Button(const QString& name) const
{
    auto it = m_buttons.find(name);
    return it == m_buttons.end() ? nullptr : it->second.get();
}

// Null for a name that no row of this page gives as its count editor, so SetCount ignores editors
// of other pages.
TCountEditor* TWizardPageState::Editor(const QString& name) const
{
    auto it = m_editors.find(name);
    return it == m_editors.end() ? nullptr : it->second.get();
}

// Looks up only. The separate page has two choosers, c_prz_op and c_prz_om; the other filing pages
// have one each.
TLayoutChooser* TWizardPageState::Chooser(const QString& name) const
{
    auto it = m_choosers.find(name);
    return it == m_choosers.end() ? nullptr : it->second.get();
}

// Names come in the map's order, not in the order of the table.
QStringList TWizardPageState::ButtonNames() const
{
    QStringList out;
    for (const auto& [name, b] : m_buttons)
        out << name;
    return out;
}

// An editor appears once, however many rows share it.
QStringList TWizardPageState::EditorNames() const
{
    QStringList out;
    for (const auto& [name, e] : m_editors)
        out << name;
    return out;
}

QStringList TWizardPageState::ChooserNames() const
{
    QStringList out;
    for (const auto& [name, c] : m_choosers)
        out << name;
    return out;
}

// Puts a button down and lifts the others of its group: b_PIT37 on the single taxpayer's page
// lifts b_PIT36 and leaves b_PIT28N, which is in group 2, as it was. Enabled and Visible are not
// looked at, since SetBtns also presses buttons that are not enabled yet; Click makes that check
// first. Only Down changes, so the caller has to run the rule pass.
void TWizardPageState::Press(TChoiceButton* b)
{
    if (!b)
        return;
    b->Down = true;
    // Zero marks a button outside any group; without this return one such press would lift all the
    // others marked 0.
    if (b->GroupIndex == 0)
        return;
    for (auto& [name, other] : m_buttons)
        if (other.get() != b && other->GroupIndex == b->GroupIndex)
            other->Down = false;
}

// Rebuilds the table from scratch, so calling it again with other modes simply replaces the
// result. Empty modes take all rows of the page, as the user needs while choosing; given modes let
// rows in only if one of them belongs to this page. A null page, or modes of another page alone,
// leave the table empty.
void BuildLinks(TLinkControl& links, TWizardPageState* page, const TWizardModes& modes)
{
    links.Clear();
    if (!page)
        return;
    const bool all = !modes.Any();
    bool wanted = all;
    switch (page->Page()) {
    case TWizardPage::Podatnik: wanted = wanted || modes.Podatnika; break;
    case TWizardPage::Samotna: wanted = wanted || modes.Samotne; break;
    case TWizardPage::MalzonkowieR: wanted = wanted || modes.Wspolne || modes.WspolneWdow; break;
    case TWizardPage::MalzonkowieO: wanted = wanted || modes.Malzonkow || modes.Separacja; break;
    // Set to false outright, since with no modes given it would already be true.
    case TWizardPage::Home: wanted = false; break;
    }
    if (!wanted)
        return;
    // Separated spouses get no shared PIT/D and PIT-2K. Testing the _op names is enough, because
    // the mirrored _om buttons have no rows.
    const bool dropHousing = page->Page() == TWizardPage::MalzonkowieO && modes.Separacja;
    // Resolves names to the page's buttons. The constructor has created every name found in needs
    // and excludes, so no null gets into the vector.
    auto buttons = [page](const char* list) {
        std::vector<TChoiceButton*> out;
        for (const QString& n : names(list))
            out.push_back(page->Button(n));
        return out;
    };
    // Rows that share a button each become a link of their own, which is how one press of b_Prz
    // can stand for several documents.
    for (const TRuleRow& r : RuleRows(page->Page())) {
        const QString b = QString::fromLatin1(r.Button);
        if (dropHousing && (b == QLatin1String("b_PITD_op") || b == QLatin1String("b_PIT2K_op")))
            continue;
        // The links keep plain pointers into the page, which stays their owner; whoever destroys
        // the page must clear the table first, as pageChange does. Null for the editor or chooser
        // tells the rule pass that the row has no such control.
        links.Add(r.Main, page->Button(b), QString::fromLatin1(r.Symbol), QString::fromLatin1(r.Alias),
                  buttons(r.Needs), *r.Count ? page->Editor(QString::fromLatin1(r.Count)) : nullptr,
                  *r.Layout ? page->Chooser(QString::fromLatin1(r.Layout)) : nullptr, buttons(r.Excludes));
    }
}

} // namespace orv
