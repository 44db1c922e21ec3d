/*
 * Keeps one table of reasons per report type, each row a translation-id stem and the reason code
 * it reports, and turns a table into translated captions and examples on request. Several rows
 * share a code, so the dialog offers finer choices than the codes it sends. The static_assert pins
 * each table's row count, so adding or dropping a row needs that count changed as well.
 */
#include "reporting/ruleviolationreasons.h"

#include <iterator>

namespace quelm::reporting
{

namespace
{

struct TReasonRow
{
    // The stem of two translation ids, not displayed text.
    const char* name;
    int reasonCode;
};

// Name reasons report codes 0 to 4.
constexpr TReasonRow NameReasons[] = {
    {"insulting", 0},
    {"racist", 0},
    {"sexually_related", 0},
    {"drug_related", 0},
    {"harassing", 0},
    {"generally_objectionable", 0},
    {"parts_of_sentence", 1},
    {"badly_formatted_words", 1},
    {"nonsensical_combination_of_letters", 1},
    {"advertising_brand", 2},
    {"advertising_rl", 2},
    {"advertising_money", 2},
    {"religious_political", 3},
    {"not_lore", 3},
    {"supporting_rule_violation", 4},
};

// Statement reasons report codes 5 to 20.
constexpr TReasonRow StatementReasons[] = {
    {"insulting", 5},
    {"racist", 5},
    {"sexually_related", 5},
    {"drug_related", 5},
    {"harassing", 5},
    {"generally_objectionable", 5},
    {"duplicated_statement", 6},
    {"badly_formatted_nonsensical", 6},
    {"advertising_brand", 7},
    {"advertising_rl", 7},
    {"advertising_money", 7},
    {"religious_political", 8},
    {"off_topic", 8},
    {"violating_language_restriction", 9},
    {"disclosing_personal_data", 10},
    {"supporting_rule_violation", 11},
    {"bug_abuse", 12},
    {"using_unofficial_software_to_play", 13},
    {"pretending_to_be_velmora", 14},
    {"wrong_information_about_velmora", 15},
    {"boycott_velmora", 15},
    {"false_information_to_velmora", 16},
    {"account_trading_sharing", 17},
    {"account_theft", 18},
    {"attacking_velmora", 19},
    {"applicable_law", 20},
    {"quelm_service_agreement", 20},
    {"right_third_party", 20},
};

// Shares stem and code 13 with a statement row, but reads its example from the _bot_example id.
constexpr TReasonRow UnofficialSoftwareReasons[] = {
    {"using_unofficial_software_to_play", 13},
};

static_assert(std::size(NameReasons) == 15 && std::size(StatementReasons) == 28 &&
              std::size(UnofficialSoftwareReasons) == 1);

// Translation runs on each call, so the current translator's language shows; the stem insulting
// with the name suffix yields ids insulting_reason_caption and insulting_name_example.
template <std::size_t Count>
std::vector<TRuleViolationReason> translateRows(const TReasonRow (&Rows)[Count], const char* pExampleSuffix)
{
    std::vector<TRuleViolationReason> Reasons;
    Reasons.reserve(Count);
    for (const auto& Row : Rows)
    {
        const QByteArray Name(Row.name);
        // The temporary QByteArray lives until the statement ends, so constData stays valid while
        // qtTrId reads it.
        Reasons.push_back(TRuleViolationReason{qtTrId((Name + "_reason_caption").constData()),
                                               qtTrId((Name + pExampleSuffix).constData()), Row.reasonCode});
    }
    return Reasons;
}

} // namespace

std::vector<TRuleViolationReason> ruleViolationReasons(int ReportType)
{
    switch (ReportType)
    {
    case ReportTypeName:
        return translateRows(NameReasons, "_name_example");
    case ReportTypeStatement:
        return translateRows(StatementReasons, "_statement_example");
    case ReportTypeUnofficialSoftware:
        return translateRows(UnofficialSoftwareReasons, "_bot_example");
    default:
        return {};
    }
}

} // namespace quelm::reporting
