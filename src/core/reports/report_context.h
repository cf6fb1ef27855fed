#pragma once
// What a report generator works on: the open entity, the program settings,
// the run options of the selection, the search filter and the prompter that
// shows its file errors. The caller keeps all of them alive for the report.
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "reports/report_options.h"
#include "store/entity.h"
#include "store/search_match.h"

namespace vardelin {

struct ReportContext {
    Entity& entity;
    const Settings& settings;
    ReportOptions& options;
    const SearchParameters& search;
    Prompter& prompter;
};

} // namespace vardelin
