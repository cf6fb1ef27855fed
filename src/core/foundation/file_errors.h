#pragma once
// The file-error messages and the mapping of errno to the program's numbers.
#include <string>

namespace vardelin {

// The short table: "File Not Found", "Disk Write Protected", ...
std::string fileErrorText(int error);
// As fileErrorText, but error 70 gives the long text used when a data file
// is being opened (another copy has it open).
std::string fileErrorTextOpening(int error);
// As fileErrorText, with the diskette and network wording of errors 70 and 71
// used when a drive is chosen.
std::string fileErrorTextDrive(int error);

// fileErrorText for the errors a sweep over files meets (not found, write
// protected, disk not ready, media error, path access, path not found); the
// general text with the number for any other.
std::string sweepFileErrorText(int error);

// errno of a failed call on a file (isDirectory false) or a folder.
int fileErrorFromErrno(int err, bool isDirectory = false);

} // namespace vardelin
