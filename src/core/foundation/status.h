#pragma once
// The outcome of every core operation that can fail. One contract for all:
//
//  - error: 0 success; else the file-error number as the program words them
//    (53 file not found, 70 in use, ...), errors::refused (a check of the
//    program said no) or errors::cancelled (the user answered No or cancelled).
//  - message: on failure always the full text to show, e.g. "Error 53 in
//    GetRecord"; failure() words a bare number with fileErrorText. A caller
//    shows it as it is, or words the number its own way where it knows more
//    (failure(s.error, text)); nobody decides anything from a message text.
//  - shown: the message has already been shown through the Prompter, so a
//    caller must not show it again. A cancelled status is always shown: the
//    user knows what they answered. A refusal is shown or not as the
//    function's comment says; `shown` tells the caller which.
//  - field: the entry the failure is about (a window puts the focus there).
//
// Operations that produce a value return Result<T>: the value, or the status
// that says why there is none. Nothing throws across the core and nothing
// prints; a failed call leaves its outputs untouched.
//
// Only the byte-level helpers under these operations (BinaryFile, the
// atomic whole-file read and write, staged copies, Profile writes, the
// quoted-list, record and import-item readers) return the bare file-error
// number, 0 for success, for the operation above them to word.
#include <optional>
#include <string>
#include <utility>

namespace vardelin {

// The entry a failure is about.
enum class Field {
    none,
    entityCode,
    password,
    yearStart, // the entity's dates
    yearEnd,
    commencementDate,
    fromDate, // the report run options
    fromAsset,
    onlyNewlyDisposed,
    toEntity,      // the entity range of the ledger listing
    mailRecipient, // the outgoing message's To, From and body
    mailSender,
    mailBody,
    taxCost, // the amounts of an asset
    taxOriginalWdv,
    bookCost,
    bookOriginalWdv,
    luxuryLimit,
    salePrice,
    saleDate,
};

struct Status {
    int error = 0;
    std::string message;
    bool shown = false;
    Field field = Field::none;

    bool ok() const { return error == 0; }
    explicit operator bool() const { return ok(); }

    static Status success() { return {}; }
    // An empty text is replaced by the standard wording of the number.
    static Status failure(int number, std::string text = {}, Field field = Field::none);
    // The user answered No or cancelled; nothing is left to show.
    static Status cancelled();

    // The same failure, marked as shown.
    Status alreadyShown() && {
        shown = true;
        return std::move(*this);
    }
};

template <class T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : status_(std::move(failure)) {} // never a success
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }

private:
    std::optional<T> value_;
    Status status_;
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
inline constexpr int diskMediaError = 72;
inline constexpr int pathFileAccess = 75;
inline constexpr int pathNotFound = 76;
} // namespace errors

} // namespace vardelin
