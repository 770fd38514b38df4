#include "content/bounded_read.h"

#include <algorithm>

#include "platform/data_buffer.h"

namespace zv {

std::string read_bytes_at_most(const std::shared_ptr<c_FileStream>& stream, int max_bytes, bool& more) {
    more = false;
    if (max_bytes < 0) max_bytes = 0;
    // One byte past the limit tells a file that fits from one that runs on. Read in small steps,
    // so a short file costs a short read however high the limit.
    constexpr int k_step = 4096;
    c_DataBuffer buffer(k_step);
    std::string bytes;
    const size_t wanted = static_cast<size_t>(max_bytes) + 1;
    while (bytes.size() < wanted) {
        const int ask = static_cast<int>(std::min<size_t>(k_step, wanted - bytes.size()));
        const int n = fw_stream_read(stream, buffer, 0, ask);
        if (n <= 0) break;
        bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n));
    }
    if (bytes.size() > static_cast<size_t>(max_bytes)) {
        more = true;
        bytes.resize(static_cast<size_t>(max_bytes));
    }
    return bytes;
}

}  // namespace zv
