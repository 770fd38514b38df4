#include "content/bounded_read.h"

#include "platform/data_buffer.h"

namespace zv {

std::string read_bytes_at_most(const std::shared_ptr<c_FileStream>& stream, int max_bytes, bool& more) {
    more = false;
    if (max_bytes < 0) max_bytes = 0;
    // One byte past the limit tells a file that fits from one that runs on.
    c_DataBuffer buffer(max_bytes + 1);
    int got = 0;
    while (got < buffer.length()) {
        const int n = fw_stream_read(stream, buffer, got, buffer.length() - got);
        if (n <= 0) break;
        got += n;
    }
    if (got > max_bytes) {
        more = true;
        got = max_bytes;
    }
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(got));
}

}  // namespace zv
