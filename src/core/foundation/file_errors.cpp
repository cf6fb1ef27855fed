/*
 * Turns the program's file-error numbers into message texts and maps errno values onto those
 * numbers. A short table gives words for some numbers, fileErrorReason gives a plain cause for
 * others, and withFileErrorReason joins the two. The fileErrorText variants choose which parts to
 * show, with longer wordings of errors 70 and 71 for opening a data file and for choosing a drive.
 */
#include "foundation/file_errors.h"

#include "foundation/status.h"

#include <cctype>
#include <cerrno>

namespace vardelin {

namespace {

// The closing pieces shared by both long error-70 texts.
constexpr const char* kAlreadyOpened =
    "probably already opened the current data file "
    "and are now trying to open the same file again. "
    "WINDOWS and some Networks, flag files as being in use, "
    "once they have been accessed. To fix the error 70 problem, "
    "it is necessary to ensure that all other accesses to this file, "
    "have been closed. When this is done, your current access should be permitted.";

// The words of the short table; nullptr for a number it does not name.
const char* namedText(int error) {
    // Only these thirteen numbers have words of their own; 67, which fileErrorReason knows, is
    // absent here and so gets the general text.
    switch (error) {
    case 52:
        return "Bad File Number";
    case 53:
        return "File Not Found";
    case 55:
        return "File Already Open";
    case 57:
        return "Input/Output Error";
    case 62:
        return "End of File";
    case 63:
        return "Bad Record Number";
    case 64:
        return "Bad File Name";
    case 68:
        return "Device Unavailable";
    case 70:
        return "Disk Write Protected";
    case 71:
        return "Disk Not Ready";
    case 72:
        return "Disk Media Error";
    case 75:
        return "Path File Access Error";
    case 76:
        return "Path Not Found";
    default:
        return nullptr;
    }
}

// "Any other n".
std::string generalText(int error) {
    // Used for every number the short table does not name, for example "An Error Has
    // Occurred\n\nError Message 67".
    return "An Error Has Occurred\n\nError Message " + std::to_string(error);
}

} // namespace

std::string fileErrorText(int error) {
    // A bare number gets its cause; the named errors keep the table's words.
    if (const char* named = namedText(error)) return named;
    // So 53 gives just "File Not Found", while 67 gives the general text followed by "\nToo many
    // files are open.".
    return withFileErrorReason(generalText(error), error);
}

std::string fileErrorTextAt(int error, const std::string& where) {
    const char* named = namedText(error);
    // Unlike fileErrorText, a named error here also gets its cause and location appended.
    return withFileErrorReason(named ? std::string(named) : generalText(error), error, where);
}

std::string fileErrorReason(int error) {
    switch (error) {
    case errors::illegalCall:
        return "the data is damaged and cannot be read as the file's layout says";
    case errors::overflow:
        return "a number is out of range, so the data is damaged";
    case errors::typeMismatch:
        return "text stands where a number should be, so the data is damaged";
    case errors::badFileNumber:
        return "the file is not open";
    case errors::fileNotFound:
        return "the file does not exist";
    case errors::fileAlreadyOpen:
        return "the file is already open";
    case errors::ioError:
        return "the disk could not be read or written";
    case errors::diskFull:
        return "the disk is full";
    case errors::endOfFile:
        return "the file ends too soon, so it is cut short or damaged";
    case errors::badRecordNumber:
        return "the record number lies outside the file, so the index or the file is damaged";
    case errors::badFileName:
        return "the file name cannot be used";
    // 67 is the number fileErrorFromErrno returns for EMFILE and ENFILE.
    case 67:
        return "too many files are open";
    case errors::deviceUnavailable:
        return "the device is not available";
    case errors::permissionDenied:
        return "the file is in use by another copy of the program, or may not be written";
    case errors::diskNotReady:
        return "the disk is not ready";
    case errors::diskMediaError:
        return "the disk is damaged";
    case errors::pathFileAccess:
        return "the file or folder cannot be reached";
    case errors::pathNotFound:
        return "the folder does not exist";
    default:
        return {};
    }
}

std::string withFileErrorReason(std::string text, int error, const std::string& where) {
    std::string reason = fileErrorReason(error);
    // When there is no known cause, the text comes back unchanged and where is dropped as well.
    if (reason.empty()) return text;
    if (!where.empty()) reason = where + ": " + reason;
    // The first letter is raised after where is joined, so where "record 41" shows as "Record 41:
    // the file ends too soon, ...".
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    return text + "\n" + reason + ".";
}

std::string sweepFileErrorText(int error) {
    switch (error) {
    case errors::fileNotFound:
    case errors::permissionDenied:
    case errors::diskNotReady:
    case errors::diskMediaError:
    case errors::pathFileAccess:
    case errors::pathNotFound:
        return fileErrorText(error);
    default:
        return fileErrorText(error);
    }
}

std::string fileErrorTextOpening(int error) {
    // Other numbers get the plain fileErrorText; only error 70 is replaced by the long text, with
    // no cause appended.
    if (error != 70) return fileErrorText(error);
    return std::string("Error 70 - Disk Write Protected\nYou have ") + kAlreadyOpened;
}

std::string fileErrorTextDrive(int error) {
    if (error == 70)
        return std::string("Error 70 - Disk Write Protected\n"
                           "If using a diskette, ensure that it is write enabled. "
                           "If on a network, you need to have write rights to the area being "
                           "accessed.\n"
                           "Otherwise, you have ") +
               kAlreadyOpened;
    // Both long drive texts replace the table entry rather than extend it; every other number goes
    // through fileErrorText.
    if (error == 71)
        return "Disk Not Ready\n"
               "Ensure that there is a valid diskette in the drive and that the door is closed.";
    return fileErrorText(error);
}

int fileErrorFromErrno(int err, bool isDirectory) {
    switch (err) {
    case ENOENT:
        // A missing folder and a missing file get different numbers, so callers must say which one
        // they tried to open.
        return isDirectory ? errors::pathNotFound : errors::fileNotFound;
    case ENOTDIR:
        return errors::pathNotFound; // a folder on the way is not a folder
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
        return errors::permissionDenied; // includes a lock held by another copy
    case EIO:
        return errors::ioError;
    case ENOSPC:
    case EDQUOT:
    // A file grown past its size limit is reported as a full disk as well.
    case EFBIG:
        return errors::diskFull;
    case ENAMETOOLONG:
    case EINVAL:
        return errors::badFileName;
    case ENODEV:
    case ENXIO:
        return errors::deviceUnavailable;
    case EBADF:
        return errors::badFileNumber;
    case EMFILE:
    case ENFILE:
        return 67; // "Too many files"
    default:
        return errors::pathFileAccess; // EISDIR, ELOOP and the rest; never 0
    }
}

} // namespace vardelin
