#pragma once
// The sort work file of a report run: a key index over the selected assets
// keyed by their cost-centre and classification groups, built just before a
// sorted report and deleted when its selection window closes.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "reports/report_options.h"
#include "store/asset.h"
#include "store/entity.h"
#include "store/search_match.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vardelin {

inline constexpr const char* kDuplicateSortKeyMessage =
    "More than one record with same code - data may be corrupt";

// The record numbers 1 to recordCount in the shuffled order the build visits
// them, so that the sort keys arrive in no particular order and the tree
// stays shallow.
std::vector<int> sortVisitOrder(int recordCount, std::uint32_t seed);

// The 10-character key of an asset: two group characters (group number + 65,
// or "A" for no inner group) and the code in an 8-character field.
std::string sortKey(int sortOption, const Asset& asset);

// Writes the sort work file for options.reportSortOption (1 to 4; 0 does
// nothing) over the assets the group ranges and search select. A second
// record with the same key is warned about through the prompter and left
// out. A failure comes back in the status (nothing else is shown) and leaves
// no sort file.
Status BuildSortIndex(Entity& entity, const ReportOptions& options, const SearchParameters& search,
                      Prompter& prompter, std::uint32_t seed = std::random_device{}());

// Removes the sort work file if it exists.
void deleteSortIndex(const Entity& entity);

} // namespace vardelin
