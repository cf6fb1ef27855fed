#include "reports/generator_errors.h"

#include "foundation/file_errors.h"

namespace vardelin {

std::string generatorFileErrorText(int error) {
    switch (error) {
    case 53:
    case 62:
    case 70:
    case 71:
    case 72:
    case 75:
    case 76:
        return fileErrorText(error);
    default:
        return "An Error Has Occurred\n\nError Message " + std::to_string(error);
    }
}

} // namespace vardelin
