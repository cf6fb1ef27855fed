#pragma once
// The file-error messages and the mapping of errno to the program's numbers.
#include <string>

namespace vardelin {

// The short table: "File Not Found", "Disk Write Protected", ...; a number
// the table does not name ("Error Message 61") is followed by its cause.
std::string fileErrorText(int error);
// The short table's text followed by the cause and where it happened
// ("End of File\nRecord 41: the file ends too soon, ...").
std::string fileErrorTextAt(int error, const std::string& where);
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

// What an error number means in plain words ("the disk is full"), for the
// messages that name only the number; "" for a number with no known cause.
std::string fileErrorReason(int error);
// `text`, then on a line of its own the reason for `error`, after `where`
// ("record 41") when given: "Error 61 in PutControl\nThe disk is full."
std::string withFileErrorReason(std::string text, int error, const std::string& where = {});

// errno of a failed call on a file (isDirectory false) or a folder.
int fileErrorFromErrno(int err, bool isDirectory = false);

} // namespace vardelin
