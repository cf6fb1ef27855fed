/*
 * Gives the export and import windows their error texts: numbers 70 and 71 get wording of their
 * own, and every other number falls through to the program's usual file-error text.
 */
#include "interchange/interchange_errors.h"

#include "foundation/file_errors.h"

namespace vardelin {

std::string interchangeErrorText(int error, bool choosingFile) {
    if (error == 70) {
        std::string text = "Error 70 - Disk Write Protected\n";
        // Without choosingFile the result is only the first line and its trailing line feed.
        if (choosingFile)
            text += "You may have already opened the current data file "
                    "and are now trying to open the same file again. "
                    "WINDOWS and some Networks, flag files as being in use, "
                    "once they have been accessed. To fix the error 70 problem, "
                    "it is necessary to ensure that all other accesses to this file, "
                    "have been closed. When this is done, your current access should be "
                    "permitted.\n"
                    "If writing to diskette, ensure that the diskette is write enabled. "
                    "Otherwise, ensure that the area of disk that you are writing to "
                    "is write enabled - This may require special Logon code if on a Network.";
        return text;
    }
    // Error 71 reads the same whether or not a file is being chosen.
    if (error == 71)
        return "Disk Not Ready\n"
               "Ensure that there is a valid diskette in the drive and that the door is closed.";
    // The rest of the table is the program's usual one.
    return fileErrorText(error);
}

} // namespace vardelin
