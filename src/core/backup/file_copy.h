#pragma once
// Copies that never leave half a file under the real name: the bytes go to a
// temporary file beside the target, and only a finished copy is renamed in.
#include <string>
#include <vector>

namespace vardelin {

// A temporary file in `targetPath`'s folder, to be renamed onto it.
struct StagedFile {
    std::string tempPath;
    std::string targetPath;
};

// Copies `source` to a new temporary file beside `target`. Returns 0 or the
// file-error number; on failure nothing is left behind.
int stageCopy(const std::string& source, const std::string& target, StagedFile& staged);
// Creates an empty temporary file beside `target` for a writer to fill.
int stageEmpty(const std::string& target, StagedFile& staged);
// Renames every staged file into place; on a failure the ones not yet renamed
// are removed. Returns 0 or the first error number.
int commitStaged(std::vector<StagedFile>& staged);
// Removes the temporaries of staged files.
void discardStaged(std::vector<StagedFile>& staged);

} // namespace vardelin
