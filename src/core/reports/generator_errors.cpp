/*
 * Picks a file error's wording: end of file goes to fileErrorText, and any other error goes to
 * sweepFileErrorText.
 */
#include "reports/generator_errors.h"

#include "foundation/file_errors.h"
#include "foundation/status.h"

namespace vardelin {

std::string generatorFileErrorText(int error) {
    return error == errors::endOfFile ? fileErrorText(error) : sweepFileErrorText(error);
}

} // namespace vardelin
