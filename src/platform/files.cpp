#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/error.h"

namespace zv {

std::shared_ptr<c_DataBuffer> fw_stream_scratch;

namespace {

const std::u16string_view kDataPrefix = u"pellox://data/";

// Splits a relative path on '/' and checks each part. Empty and "." parts are dropped; ".." is
// refused outright (even where it would come back inside the working folder), and so is a path
// whose last part is not a file name.
std::optional<std::string> clean_relative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return std::nullopt;
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    if (out.empty()) return std::nullopt;
    // The last part must be a name of its own: "x/." names the folder x, not a file in it.
    size_t last_slash = path.find_last_of('/');
    std::string last = last_slash == std::string::npos ? path : path.substr(last_slash + 1);
    if (last == ".") return std::nullopt;
    return out;
}

std::string parent_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool is_open(const std::shared_ptr<c_FileStream>& stream) {
    return stream && stream->file != nullptr && !stream->closed;
}

// Flushes a directory's entries to disk so that a rename inside it survives a power cut.
void sync_directory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The mode a freshly made file would get: everything the umask allows.
mode_t default_file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void check_encoding(const String& encoding) {
    if (encoding != u"utf8") fw_fatal(u"Unsupported stream encoding: " + encoding);
}

// Reads exactly four bytes through the scratch buffer (or a local one before the game has made
// it); anything less is a read past the end.
uint32_t read_word(const std::shared_ptr<c_FileStream>& stream) {
    if (!is_open(stream) || stream->writing) throw c_StreamError("Error reading from stream");
    uint8_t local[4];
    uint8_t* bytes = fw_stream_scratch && fw_stream_scratch->length() >= 4 ? fw_stream_scratch->data() : local;
    if (std::fread(bytes, 1, 4, stream->file) != 4) throw c_StreamError("Error reading from stream");
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

void write_word(const std::shared_ptr<c_FileStream>& stream, uint32_t word) {
    if (!stream) return;  // the file could not be opened: there is nothing to write into
    if (!is_open(stream) || !stream->writing) throw c_StreamError("Error writing to stream");
    uint8_t local[4];
    uint8_t* bytes = fw_stream_scratch && fw_stream_scratch->length() >= 4 ? fw_stream_scratch->data() : local;
    bytes[0] = static_cast<uint8_t>(word);
    bytes[1] = static_cast<uint8_t>(word >> 8);
    bytes[2] = static_cast<uint8_t>(word >> 16);
    bytes[3] = static_cast<uint8_t>(word >> 24);
    if (std::fwrite(bytes, 1, 4, stream->file) != 4) throw c_StreamError("Error writing to stream");
}

// Clamps [offset, offset + count) to the buffer; returns the usable count.
int usable_count(int length, int offset, int count) {
    if (offset < 0 || count <= 0 || offset >= length) return 0;
    return count < length - offset ? count : length - offset;
}

}  // namespace

std::optional<std::string> fw_resolve_path(const String& path) {
    for (char16_t c : path) {
        if (c < 0x20 || c == u'\\' || c == u':' || c == 0x7f) {
            // The one colon allowed is the data folder's own prefix, handled below.
            if (c == u':' && path.starts_with(kDataPrefix) && path.find(u':', kDataPrefix.size()) == String::npos) continue;
            return std::nullopt;
        }
    }
    // Lone surrogates would turn into replacement characters, naming a different file.
    for (size_t i = 0; i < path.size(); ++i) {
        char16_t c = path[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= path.size() || path[i + 1] < 0xDC00 || path[i + 1] > 0xDFFF) return std::nullopt;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return std::nullopt;
        }
    }
    if (path.starts_with(kDataPrefix)) {
        auto rest = clean_relative(string_to_utf8(path.substr(kDataPrefix.size())));
        if (!rest) return std::nullopt;
        return "data/" + *rest;
    }
    return clean_relative(string_to_utf8(path));
}

c_FileStream::~c_FileStream() {
    if (closed || file == nullptr) return;
    std::fclose(file);
    file = nullptr;
    if (writing) ::unlink(temp_path.c_str());  // never closed: the old file stays as it was
}

std::shared_ptr<c_FileStream> fw_open_file_stream(const String& path, const String& mode) {
    auto resolved = fw_resolve_path(path);
    if (!resolved) return nullptr;
    auto stream = std::make_shared<c_FileStream>();
    stream->target_path = *resolved;

    if (mode == u"r") {
        // Only a plain file is read. Opening a FIFO for reading waits for a writer that may never
        // come, and a device may never end, so the type is looked at before the open; the open
        // itself does not wait either, in case the name is swapped for a FIFO in between.
        struct stat st;
        if (::stat(resolved->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
        const int fd = ::open(resolved->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return nullptr;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        std::FILE* f = ::fdopen(fd, "rb");
        if (!f) {
            ::close(fd);
            return nullptr;
        }
        stream->file = f;
        return stream;
    }

    if (mode == u"w") {
        std::string dir = parent_of(*resolved);
        if (dir == "data" && ::mkdir("data", 0777) != 0 && errno != EEXIST) return nullptr;
        struct stat st;
        if (::stat(resolved->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;

        std::string temp = *resolved + ".tmp-XXXXXX";
        std::vector<char> name(temp.begin(), temp.end());
        name.push_back('\0');
        int fd = ::mkstemp(name.data());
        if (fd < 0) return nullptr;
        ::fchmod(fd, default_file_mode());  // mkstemp makes it private; the game's files are not
        std::FILE* f = ::fdopen(fd, "wb");
        if (!f) {
            ::close(fd);
            ::unlink(name.data());
            return nullptr;
        }
        stream->file = f;
        stream->writing = true;
        stream->temp_path = name.data();
        return stream;
    }

    return nullptr;
}

void fw_stream_close(const std::shared_ptr<c_FileStream>& stream) {
    if (!stream || stream->closed) return;
    stream->closed = true;
    std::FILE* f = stream->file;
    stream->file = nullptr;
    if (!f) return;
    if (!stream->writing) {
        std::fclose(f);
        return;
    }
    // Flush to disk, then put the finished file in place of the old one in one step.
    bool ok = std::fflush(f) == 0;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = ::rename(stream->temp_path.c_str(), stream->target_path.c_str()) == 0;
    if (!ok) {
        ::unlink(stream->temp_path.c_str());
        throw c_StreamError("Error writing to stream");
    }
    sync_directory(parent_of(stream->target_path));
}

int fw_stream_read(const std::shared_ptr<c_FileStream>& stream, c_DataBuffer& buffer, int offset, int count) {
    if (!is_open(stream) || stream->writing) return 0;
    int n = usable_count(buffer.length(), offset, count);
    if (n == 0) return 0;
    return static_cast<int>(std::fread(buffer.data() + offset, 1, static_cast<size_t>(n), stream->file));
}

int fw_stream_write(const std::shared_ptr<c_FileStream>& stream, const c_DataBuffer& buffer, int offset, int count) {
    if (!is_open(stream) || !stream->writing) return 0;
    int n = usable_count(buffer.length(), offset, count);
    if (n == 0) return 0;
    return static_cast<int>(std::fwrite(buffer.data() + offset, 1, static_cast<size_t>(n), stream->file));
}

int fw_stream_read_int(const std::shared_ptr<c_FileStream>& stream) {
    return static_cast<int32_t>(read_word(stream));
}

void fw_stream_write_int(const std::shared_ptr<c_FileStream>& stream, int value) {
    write_word(stream, static_cast<uint32_t>(value));
}

float fw_stream_read_float(const std::shared_ptr<c_FileStream>& stream) {
    uint32_t bits = read_word(stream);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void fw_stream_write_float(const std::shared_ptr<c_FileStream>& stream, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    write_word(stream, bits);
}

String fw_stream_read_string(const std::shared_ptr<c_FileStream>& stream, const String& encoding) {
    check_encoding(encoding);
    if (!is_open(stream) || stream->writing) return String();
    bool at_start = std::ftell(stream->file) == 0;
    std::string bytes;
    char chunk[8192];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream->file)) > 0) bytes.append(chunk, got);
    // A file saved by a text editor may open with a byte-order mark; it is not part of the text.
    if (at_start && bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return utf8_to_string(bytes);
}

void fw_stream_write_string(const std::shared_ptr<c_FileStream>& stream, const String& text, const String& encoding) {
    check_encoding(encoding);
    if (!stream) return;  // as with the 4-byte writes: no file, nothing to write
    if (!is_open(stream) || !stream->writing) throw c_StreamError("Error writing to stream");
    std::string bytes = string_to_utf8(text);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream->file) != bytes.size()) {
        throw c_StreamError("Error writing to stream");
    }
}

bool fw_file_exists(const String& path) {
    auto resolved = fw_resolve_path(path);
    if (!resolved) return false;
    struct stat st;
    if (::lstat(resolved->c_str(), &st) == 0) return true;
    // Only "no such name" means absent; a folder we may not look into may well hold the file.
    return errno != ENOENT && errno != ENOTDIR;
}

bool fw_delete_file(const String& path) {
    auto resolved = fw_resolve_path(path);
    if (!resolved) return false;
    if (::unlink(resolved->c_str()) == 0) return true;
    return errno == ENOENT;
}

}  // namespace zv
