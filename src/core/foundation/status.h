#pragma once
// The outcome of a core operation: 0 or a file-error number as the program
// words them (53 file not found, 70 in use, ...), with the message text the
// caller should show. Core operations never throw and never print.
#include <string>
#include <utility>

namespace vardelin {

struct Status {
    int error = 0;       // 0 = success, else the file-error number (or errors::refused/cancelled)
    std::string message; // full text to show, e.g. "Error 53 in GetRecord"

    bool ok() const { return error == 0; }
    explicit operator bool() const { return ok(); }

    static Status success() { return {}; }
    static Status failure(int number, std::string text) { return {number, std::move(text)}; }
};

// Error numbers used where no operating-system error applies.
namespace errors {
inline constexpr int refused = -1;      // a check of the program said no; the message says why
inline constexpr int cancelled = -2;    // the user answered No or cancelled
inline constexpr int illegalCall = 5;   // damaged data that cannot be read as the layout says
inline constexpr int overflow = 6;      // a number out of range of its field
inline constexpr int typeMismatch = 13; // text where a number is expected
inline constexpr int badFileNumber = 52;
inline constexpr int fileNotFound = 53;
inline constexpr int fileAlreadyOpen = 55;
inline constexpr int ioError = 57;
inline constexpr int diskFull = 61;
inline constexpr int endOfFile = 62;
inline constexpr int badRecordNumber = 63;
inline constexpr int badFileName = 64;
inline constexpr int deviceUnavailable = 68;
inline constexpr int permissionDenied = 70;
inline constexpr int diskNotReady = 71;
inline constexpr int pathFileAccess = 75;
inline constexpr int pathNotFound = 76;
} // namespace errors

} // namespace vardelin
