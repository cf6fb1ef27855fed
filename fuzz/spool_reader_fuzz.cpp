// Any bytes as a report spool: reading forwards, backwards, peeking and
// skipping ends within a bound of steps and never reads outside the data.
#include "reports/page_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vardelin;
    PageBuffer buffer;
    if (!buffer.OpenSpool()) return 0;
    {
        std::ofstream out(buffer.spoolPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    buffer.spoolEnd = static_cast<std::int64_t>(size);
    buffer.generationDone = true; // no generator: the bytes are all there is

    // Every record is at least 9 bytes, so no reader may step more often.
    const long bound = static_cast<long>(size) / 9 + 2;
    std::string text;
    long steps = 0;
    while (buffer.ReadNextLine(text))
        if (++steps > bound) std::abort();
    const std::int64_t end = buffer.readPosition();
    steps = 0;
    while (buffer.ReadPreviousLine(text))
        if (++steps > bound) std::abort();
    buffer.RestorePosition(end);
    if (buffer.SkipLinesBack(static_cast<int>(bound) + 5) > bound) std::abort();
    buffer.RestorePosition(size > 0 ? 1 + data[0] % size : 1);
    buffer.PeekLine(text);
    if (buffer.SkipLines(static_cast<int>(bound) + 5) > bound) std::abort();
    buffer.CloseReport();
    return 0;
}
