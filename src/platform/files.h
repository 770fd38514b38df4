// Files: game paths, file streams and deletion.
//
// "pellox://data/x" names data/x under the working folder; any other relative path names a file of
// the working folder itself. A path that would leave the working folder (absolute, or through "..")
// is refused: opening it gives null and deleting it does nothing.
//
// A stream opened for writing writes a temporary file beside its target and puts it in place of the
// target only when it is closed; a stream dropped without being closed leaves the old file as it
// was. Reading past the end raises c_StreamError.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/data_buffer.h"
#include "platform/runtime.h"

namespace zv {

// The file-system path a game path names, or nothing when it is refused.
std::optional<std::string> fw_resolve_path(const String& path);

class c_FileStream {
public:
    ~c_FileStream();  // an unclosed write stream discards its temporary file
    std::FILE* file = nullptr;
    bool writing = false;
    std::string target_path;  // the file a write stream replaces on close
    std::string temp_path;
    bool closed = false;
};

// mode "r" reads an existing file; "w" makes or replaces one. Null when the file cannot be opened
// or the path is refused.
std::shared_ptr<c_FileStream> fw_open_file_stream(const String& path, const String& mode);
void fw_stream_close(const std::shared_ptr<c_FileStream>& stream);

// Raw bytes: return how many were moved (a short read returns fewer, without an error).
int fw_stream_read(const std::shared_ptr<c_FileStream>& stream, c_DataBuffer& buffer, int offset, int count);
int fw_stream_write(const std::shared_ptr<c_FileStream>& stream, const c_DataBuffer& buffer, int offset, int count);

// 4-byte little-endian values, through fw_stream_scratch when it exists. A short read or a failed
// write raises c_StreamError.
int fw_stream_read_int(const std::shared_ptr<c_FileStream>& stream);
void fw_stream_write_int(const std::shared_ptr<c_FileStream>& stream, int value);
float fw_stream_read_float(const std::shared_ptr<c_FileStream>& stream);   // bit pattern kept
void fw_stream_write_float(const std::shared_ptr<c_FileStream>& stream, float value);

// The rest of the stream as text, and text written out; encoding "utf8" (the only one the game uses).
String fw_stream_read_string(const std::shared_ptr<c_FileStream>& stream, const String& encoding = u"utf8");
void fw_stream_write_string(const std::shared_ptr<c_FileStream>& stream, const String& text, const String& encoding = u"utf8");

// Deletes the file; true when it is gone afterwards.
bool fw_delete_file(const String& path);

// The scratch buffer the 4-byte reads and writes pass through (made by the game's init_globals).
extern std::shared_ptr<c_DataBuffer> fw_stream_scratch;

}  // namespace zv
