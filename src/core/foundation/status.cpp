/*
 * Builds failure statuses, wording an empty message as "Cancelled" for a cancellation or through
 * fileErrorText, and marks cancellations as already shown.
 */
#include "foundation/status.h"

#include "foundation/file_errors.h"

namespace vardelin {

Status Status::failure(int number, std::string text, Field field) {
    if (text.empty()) text = number == errors::cancelled ? "Cancelled" : fileErrorText(number);
    return {number, std::move(text), false, field};
}

Status Status::cancelled() {
    return failure(errors::cancelled).alreadyShown();
}

} // namespace vardelin
