#pragma once
// The pieces of a disc backup that come before the burn: which files go on
// the disc, and what the user is told and asked.
#include "foundation/prompter.h"

#include <string>
#include <vector>

namespace vardelin {

// Without ZIP, the work directory's files matching "*" + code + ".DAM"
// (ignoring case, as Windows matched them), sorted by name.
std::vector<std::string> discBackupFiles(const std::string& workDirectory, const std::string& code,
                                         const std::string& dataExtension = "DAM");

// Before the disc window opens: insert an open disc; this entity's data on it
// will be replaced.
void showDiscInsertNotice(Prompter& prompter, const std::string& lineBreak = "\n");

// Asked when "Existing Files" was not pressed before burning; true to go on.
bool confirmBurnWithoutExistingFiles(Prompter& prompter, const std::string& lineBreak = "\n");

} // namespace vardelin
