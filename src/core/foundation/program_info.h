#pragma once
// What the program says about itself: the about text with the versions of
// the libraries it runs on, and the installed version with its build date.
#include <string>
#include <utility>
#include <vector>

namespace vardelin {

inline constexpr const char* kCopyrightLine = "Copyright (C) Qentor. All rights reserved.";

// The libraries the core uses, as their own version functions report them.
std::vector<std::pair<std::string, std::string>> libraryVersions();

// Name, version, copyright, then one line per library; `more` (the windowing
// library, which the core does not know) comes first among them.
std::string aboutText(const std::string& programVersion,
                      const std::vector<std::pair<std::string, std::string>>& more);

// "Installed: VARDELIN Version <v>" and the build date; nothing is asked of a
// network service.
std::string installedVersionText(const std::string& programVersion);

} // namespace vardelin
