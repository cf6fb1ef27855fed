/*
 * Reads and writes the one-line size file through the quoted-list reader and writer. Any read,
 * parse or write error becomes a failure carrying the opening-file message for that error number.
 */
#include "store/size_file.h"

#include "foundation/atomic_file.h"
#include "foundation/file_errors.h"
#include "store/quoted_list.h"

namespace vardelin {

namespace {

Status sizeFileFailure(int error) {
    return Status::failure(error, fileErrorTextOpening(error));
}

} // namespace

Result<int> readSizeFile(const std::string& path) {
    std::string bytes;
    if (int err = readWholeFile(path, bytes)) return sizeFileFailure(err);
    QuotedListReader reader(bytes);
    // The first two items have no meaning for the reader.
    std::string ignored;
    std::int32_t version = 0;
    int err = reader.readText(ignored);
    // Each read runs only while the previous one succeeded, so the first error is the one
    // reported.
    if (err == 0) err = reader.readText(ignored);
    if (err == 0) err = reader.readInt32(version);
    if (err != 0) return sizeFileFailure(err);
    // Only the first three items are read; anything after them is ignored.
    return static_cast<int>(version);
}

Status writeSizeFile(const std::string& path, int dataVersion) {
    QuotedListWriter writer;
    // The first two items are always 1 and 20; readSizeFile reads them as text and discards them.
    writer.integer(1);
    writer.integer(20);
    writer.integer(dataVersion);
    writer.endLine();
    int err = writeFileAtomically(path, writer.str());
    return err == 0 ? Status::success() : sizeFileFailure(err);
}

} // namespace vardelin
