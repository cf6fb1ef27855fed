// Any bytes as an index file: reading the tree control, searching, walking,
// then adding and deleting keys must end without a crash or a hang, in
// both code widths.
#include "foundation/key_codes.h"
#include "fuzz_scratch.h"
#include "store/binary_file.h"
#include "store/key_index.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void exercise(const std::uint8_t* data, std::size_t size, const vardelin::KeyCodeWidth& width) {
    using namespace vardelin;
    BinaryFile file;
    if (file.open(fuzz::writeScratchFile("INDFUZZ.DAM", data, size)) != 0) return;
    KeyIndex index(file, width);
    if (!index.getTreeControl()) return;

    for (const char* key : {"A", "9", "ZZZZZZZZ", "       M", "10"}) (void)index.keySearch(key);

    std::string first;
    {
        IndexWalk walk = index.listIndex(std::string(1, '\0'));
        std::string key;
        int recordNo = 0;
        while (walk.next(key, recordNo))
            if (first.empty()) first = key;
    }

    // Changes on top of whatever the bytes hold.
    if (!first.empty()) (void)index.indexDelete(first);
    const Result<KeySearch> result = index.keySearch("NEWKEY");
    if (result && (*result == KeySearch::IndexEmpty || *result == KeySearch::NotFound)) {
        index.nextRecordNo = 1;
        (void)index.AddIndex();
    }
    IndexWalk walk = index.listIndex("");
    std::string key;
    int recordNo = 0;
    while (walk.next(key, recordNo)) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Index files are small; longer inputs add nothing but time.
    if (size > 64 * 243) return 0;
    exercise(data, size, vardelin::KeyCodeWidth::eightBit());
    exercise(data, size, vardelin::KeyCodeWidth::sevenBit());
    return 0;
}
