// Files: game paths, file streams and deletion.
//
// "pellox://data/x" names data/x under the working folder; any other relative path names a file of
// the working folder itself. A path that would leave the working folder (absolute, or through "..")
// is refused: opening it gives null and deleting it does nothing. Refused too, so that no spelling
// slips past: any ".." part, backslashes, colons (drive letters, other schemes), control
// characters, lone surrogates, and paths that end in "/" or name no file.
//
// A stream opened for writing writes a temporary file beside its target and puts it in place of the
// target only when it is closed (flushed to disk first); a stream dropped without being closed
// leaves the old file as it was. Opening a file of the data folder for writing makes the folder
// when it is missing. Reading a 4-byte value past the end raises c_StreamError.
//
// A null stream (a file that did not open) reads as an empty file: raw reads move nothing, the text
// read gives "", the 4-byte reads raise c_StreamError; writes to it do nothing and closing it is
// harmless. A closed stream, or one used in the other direction, raises c_StreamError on the
// 4-byte and text writes and the 4-byte reads.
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
// or the path is refused. Only a plain file is opened for reading: a folder, a FIFO, a device or a
// socket of that name gives null at once, without waiting on it.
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

// The rest of the stream as text, and text written out; encoding "utf8" (the only one the game uses;
// any other is a fatal error). A UTF-8 byte-order mark at the very start of the file is dropped on
// reading (a hand-edited graphics.ini may carry one); none is ever written.
String fw_stream_read_string(const std::shared_ptr<c_FileStream>& stream, const String& encoding = u"utf8");
void fw_stream_write_string(const std::shared_ptr<c_FileStream>& stream, const String& text, const String& encoding = u"utf8");

// True when anything at all stands at the path: a file, a folder, a FIFO, even a link to nothing.
// Tells a file that is not there from one that is there but cannot be read; a name inside a folder
// that may not be looked into counts as there. A refused path gives false.
bool fw_file_exists(const String& path);

// Deletes the file; true when it is gone afterwards (also when it was never there). Folders are not
// deleted; a refused path gives false.
bool fw_delete_file(const String& path);

// The scratch buffer the 4-byte reads and writes pass through (made by the game's init_globals).
extern std::shared_ptr<c_DataBuffer> fw_stream_scratch;

}  // namespace zv
