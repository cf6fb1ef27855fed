// Any bytes as an entity's size file: the reader returns the data version or
// an error number, and a version it read writes and reads back the same.
#include "fuzz_scratch.h"
#include "store/size_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vardelin;
    const std::string path = fuzz::writeScratchFile("SIZFUZZ.DAM", data, size);
    const Result<int> version = readSizeFile(path);
    if (!version) return 0;
    if (!writeSizeFile(path, *version)) std::abort();
    const Result<int> again = readSizeFile(path);
    if (!again || *again != *version) std::abort();
    return 0;
}
