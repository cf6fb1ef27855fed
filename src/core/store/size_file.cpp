#include "store/size_file.h"

#include "foundation/atomic_file.h"
#include "store/quoted_list.h"

namespace vardelin {

int readSizeFile(const std::string& path, int& dataVersion) {
    std::string bytes;
    if (int err = readWholeFile(path, bytes)) return err;
    QuotedListReader reader(bytes);
    // The first two items have no meaning for the reader.
    std::string ignored;
    if (int err = reader.readText(ignored)) return err;
    if (int err = reader.readText(ignored)) return err;
    std::int32_t version = 0;
    if (int err = reader.readInt32(version)) return err;
    dataVersion = version;
    return 0;
}

int writeSizeFile(const std::string& path, int dataVersion) {
    QuotedListWriter writer;
    writer.integer(1);
    writer.integer(20);
    writer.integer(dataVersion);
    writer.endLine();
    return writeFileAtomically(path, writer.str());
}

} // namespace vardelin
