// Files and data buffers: game paths, the 4-byte words of the options and save files, text to
// the end of a file, the replace-on-close write, deletion, and the byte buffers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_buffer.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/test_host.h"

namespace zv {
namespace test_files {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Every test runs in a fresh empty working folder, with no scratch buffer unless it makes one.
class Files : public ::testing::Test {
protected:
    void TearDown() override { fw_stream_scratch.reset(); }

    static void put_file(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes file_bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
    // Every entry of the working folder and its subfolders, as relative paths.
    static std::vector<std::string> folder_listing() {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(".")) {
            names.push_back(fs::relative(entry.path(), ".").string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static void write_words(const String& path, const std::vector<int>& words) {
        auto s = fw_open_file_stream(path, u"w");
        ASSERT_NE(s, nullptr);
        for (int w : words) fw_stream_write_int(s, w);
        fw_stream_close(s);
    }

    test::TempWorkdir workdir_;
};

TEST_F(Files, PathsLeavingTheWorkingFolderAreRefused) {
    const String refused[] = {
        u"pellox://data/../x",
        u"pellox://data/a/../../b",
        u"pellox://data/..",
        u"pellox://data//etc/passwd",
        u"pellox://data/",
        u"pellox://data/sub/",
        u"pellox://data",
        u"pellox://other/x",
        u"pellox://data/a:b",
        u"/etc/passwd",
        u"..",
        u"../x",
        u"a/../b",  // even one that would come back inside
        u"x/..",
        u".",
        u"./",
        u"",
        u"..\\x",
        u"data\\..\\..\\x",
        u"C:\\Windows\\win.ini",
        u"C:x",
        u"file:///etc/passwd",
        String(u"x\0/../../y", 10),
        u"a\nb",
        String{u'a', char16_t(0xD800), u'b'},
    };
    for (const String& path : refused) {
        SCOPED_TRACE(string_to_utf8(path));
        EXPECT_EQ(fw_resolve_path(path), std::nullopt);
        EXPECT_EQ(fw_open_file_stream(path, u"w"), nullptr);
        EXPECT_EQ(fw_open_file_stream(path, u"r"), nullptr);
    }
    EXPECT_EQ(folder_listing(), std::vector<std::string>{}) << "a refused write left something behind";
}

TEST_F(Files, GamePathsMapIntoTheWorkingFolder) {
    struct Case {
        String path;
        std::string file;
    };
    const Case accepted[] = {
        {u"pellox://data/options.dat", "data/options.dat"},
        {u"pellox://data/save_7.dat", "data/save_7.dat"},
        {u"graphics.ini", "graphics.ini"},
        {u"data/content.pak", "data/content.pak"},
        {u"pellox://data/./loading.png", "data/loading.png"},
        {u"pellox://data/\u0438\u043C\u044F.dat", "data/\xD0\xB8\xD0\xBC\xD1\x8F.dat"},
        {u"a..b", "a..b"},
    };
    for (const Case& c : accepted) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(fw_resolve_path(c.path), c.file);
    }
}

TEST_F(Files, RefusedDeleteLeavesTheFileAlone) {
    put_file("x", text_bytes("keep"));
    fs::create_directory("data");
    EXPECT_FALSE(fw_delete_file(u"pellox://data/../x"));
    EXPECT_FALSE(fw_delete_file(u"data/../x"));
    EXPECT_FALSE(fw_delete_file(fs::absolute("x").u16string()));
    EXPECT_EQ(file_bytes("x"), text_bytes("keep"));
}

TEST_F(Files, DeleteReportsWhetherTheFileIsGone) {
    fs::create_directory("data");
    put_file("data/loading.png", text_bytes("png"));
    EXPECT_TRUE(fw_delete_file(u"pellox://data/loading.png"));
    EXPECT_FALSE(fs::exists("data/loading.png"));
    EXPECT_TRUE(fw_delete_file(u"pellox://data/loading.png"));  // already gone
    fs::create_directory("data/folder");
    EXPECT_FALSE(fw_delete_file(u"pellox://data/folder"));       // a folder is not a file
    EXPECT_TRUE(fs::is_directory("data/folder"));
}

TEST_F(Files, IntWordsAreLittleEndianAndRoundTrip) {
    const std::vector<int> words = {0, 1, -1, -2, 0x04030201, INT_MIN, INT_MAX, 123456789};
    write_words(u"pellox://data/options.dat", words);

    Bytes bytes = file_bytes("data/options.dat");
    ASSERT_EQ(bytes.size(), words.size() * 4);
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 16),
              (Bytes{0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 24), (Bytes{1, 2, 3, 4, 0, 0, 0, 0x80}));

    auto s = fw_open_file_stream(u"pellox://data/options.dat", u"r");
    ASSERT_NE(s, nullptr);
    for (int w : words) EXPECT_EQ(fw_stream_read_int(s), w);
    fw_stream_close(s);
}

TEST_F(Files, FloatWordsKeepTheirBitPattern) {
    const uint32_t patterns[] = {
        0x00000000,  // 0.0
        0x80000000,  // -0.0
        0x3F800000,  // 1.0
        0x42C80000,  // 100.0, a volume
        0x00000001,  // smallest subnormal
        0x7F800000,  // infinity
        0x7FC00001,  // quiet NaN with a payload
        0x7F800001,  // signalling NaN
        0xFFFFFFFF,  // negative NaN, every payload bit set
    };
    {
        auto s = fw_open_file_stream(u"pellox://data/options.dat", u"w");
        ASSERT_NE(s, nullptr);
        for (uint32_t p : patterns) fw_stream_write_float(s, std::bit_cast<float>(p));
        fw_stream_close(s);
    }
    Bytes bytes = file_bytes("data/options.dat");
    ASSERT_EQ(bytes.size(), std::size(patterns) * 4);
    EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.begin() + 28), (Bytes{0x01, 0x00, 0xC0, 0x7F}));

    auto s = fw_open_file_stream(u"pellox://data/options.dat", u"r");
    ASSERT_NE(s, nullptr);
    for (uint32_t p : patterns) {
        SCOPED_TRACE(p);
        EXPECT_EQ(std::bit_cast<uint32_t>(fw_stream_read_float(s)), p);
    }
}

TEST_F(Files, WordsPassThroughTheScratchBuffer) {
    fw_stream_scratch = std::make_shared<c_DataBuffer>(4096);
    for (int i = 0; i < 8; ++i) fw_stream_scratch->poke_byte(i, 0x55);
    write_words(u"w.dat", {0x0A0B0C0D});
    EXPECT_EQ(fw_stream_scratch->peek_int(0), 0x0A0B0C0D);
    EXPECT_EQ(fw_stream_scratch->peek_byte(4), 0x55);  // only the first four bytes are used

    put_file("r.dat", Bytes{0x11, 0x22, 0x33, 0x44});
    auto s = fw_open_file_stream(u"r.dat", u"r");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(fw_stream_read_int(s), 0x44332211);
    EXPECT_EQ(fw_stream_scratch->peek_int(0), 0x44332211);
    EXPECT_EQ(fw_stream_scratch->peek_byte(4), 0x55);
}

TEST_F(Files, SaveSlotTextRunsToTheEndOfTheFile) {
    // A full save slot: words, then the partner's name as UTF-8 with no length or terminator.
    const String name = String(u"\u041F\u0451\u0442\u0440 ") + String{char16_t(0xD83D), char16_t(0xDE00)} + u" x=1";
    {
        auto s = fw_open_file_stream(u"pellox://data/save_1.dat", u"w");
        ASSERT_NE(s, nullptr);
        fw_stream_write_int(s, 3);
        fw_stream_write_int(s, 1);
        fw_stream_write_string(s, name, u"utf8");
        fw_stream_close(s);
    }
    const std::string utf8 = "\xD0\x9F\xD1\x91\xD1\x82\xD1\x80 \xF0\x9F\x98\x80 x=1";
    Bytes expected = {3, 0, 0, 0, 1, 0, 0, 0};
    expected.insert(expected.end(), utf8.begin(), utf8.end());
    EXPECT_EQ(file_bytes("data/save_1.dat"), expected);

    auto s = fw_open_file_stream(u"pellox://data/save_1.dat", u"r");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(fw_stream_read_int(s), 3);
    EXPECT_EQ(fw_stream_read_int(s), 1);
    EXPECT_EQ(fw_stream_read_string(s, u"utf8"), name);
    EXPECT_EQ(fw_stream_read_string(s, u"utf8"), u"");  // nothing left
}

TEST_F(Files, TextReadDropsAByteOrderMarkOnlyAtTheStartOfTheFile) {
    put_file("graphics.ini", text_bytes("\xEF\xBB\xBF[Graphics]\r\nmode=2"));
    auto s = fw_open_file_stream(u"graphics.ini", u"r");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(fw_stream_read_string(s), u"[Graphics]\r\nmode=2");

    // Inside a save slot the same bytes are part of the text.
    put_file("slot.dat", Bytes{7, 0, 0, 0, 0xEF, 0xBB, 0xBF, 'a'});
    s = fw_open_file_stream(u"slot.dat", u"r");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(fw_stream_read_int(s), 7);
    EXPECT_EQ(fw_stream_read_string(s), String(u"\uFEFFa"));
}

TEST_F(Files, ShortWordReadRaisesTheStreamError) {
    for (size_t length = 0; length < 4; ++length) {
        SCOPED_TRACE(length);
        put_file("short.dat", Bytes(length, 0x7F));
        auto s = fw_open_file_stream(u"short.dat", u"r");
        ASSERT_NE(s, nullptr);
        EXPECT_THROW(fw_stream_read_int(s), c_StreamError);
        s = fw_open_file_stream(u"short.dat", u"r");
        EXPECT_THROW(fw_stream_read_float(s), c_StreamError);
    }
    // The error comes at the first word that is not there in full.
    put_file("six.dat", Bytes{1, 0, 0, 0, 2, 0});
    auto s = fw_open_file_stream(u"six.dat", u"r");
    EXPECT_EQ(fw_stream_read_int(s), 1);
    EXPECT_THROW(fw_stream_read_int(s), c_StreamError);
}

TEST_F(Files, RawReadReturnsTheBytesMovedWithoutError) {
    put_file("pack", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    auto s = fw_open_file_stream(u"pack", u"r");
    ASSERT_NE(s, nullptr);
    c_DataBuffer buffer(16);
    EXPECT_EQ(fw_stream_read(s, buffer, 0, 4), 4);
    EXPECT_EQ(fw_stream_read(s, buffer, 8, 8), 6);  // only six bytes left
    EXPECT_EQ(fw_stream_read(s, buffer, 0, 4), 0);  // at the end: nothing, no error
    EXPECT_EQ(buffer.bytes, (Bytes{1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 9, 10, 0, 0}));
    fw_stream_close(s);

    // A count running past the end of the buffer moves what fits.
    auto w = fw_open_file_stream(u"out", u"w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fw_stream_write(w, buffer, 12, 10), 4);
    EXPECT_EQ(fw_stream_write(w, buffer, 8, 2), 2);
    fw_stream_close(w);
    EXPECT_EQ(file_bytes("out"), (Bytes{9, 10, 0, 0, 5, 6}));
}

TEST_F(Files, WriteReplacesTheOldFileOnlyWhenClosed) {
    put_file("graphics.ini", text_bytes("old"));
    {
        auto s = fw_open_file_stream(u"graphics.ini", u"w");
        ASSERT_NE(s, nullptr);
        fw_stream_write_string(s, u"half a new file");
        EXPECT_EQ(file_bytes("graphics.ini"), text_bytes("old")) << "replaced before close";
    }  // dropped without close, as when the game dies mid-save
    EXPECT_EQ(file_bytes("graphics.ini"), text_bytes("old"));
    EXPECT_EQ(folder_listing(), std::vector<std::string>{"graphics.ini"}) << "temporary file left behind";

    auto s = fw_open_file_stream(u"graphics.ini", u"w");
    ASSERT_NE(s, nullptr);
    fw_stream_write_string(s, u"[Graphics]\r\nmode=2\r\n");
    fw_stream_close(s);
    fw_stream_close(s);  // a second close changes nothing
    EXPECT_EQ(file_bytes("graphics.ini"), text_bytes("[Graphics]\r\nmode=2\r\n"));
    EXPECT_EQ(folder_listing(), std::vector<std::string>{"graphics.ini"});
}

TEST_F(Files, WritingIntoTheDataFolderMakesTheFolder) {
    ASSERT_FALSE(fs::exists("data"));
    EXPECT_EQ(fw_open_file_stream(u"pellox://data/options.dat", u"r"), nullptr);
    write_words(u"pellox://data/options.dat", {60});
    EXPECT_TRUE(fs::is_directory("data"));
    EXPECT_EQ(file_bytes("data/options.dat"), (Bytes{60, 0, 0, 0}));
    // Files written by the game are readable like any other file the user makes.
    auto perms = fs::status("data/options.dat").permissions();
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
}

TEST_F(Files, MissingFilesAndUnknownModes) {
    EXPECT_EQ(fw_open_file_stream(u"graphics.ini", u"r"), nullptr);
    fs::create_directory("data");
    EXPECT_EQ(fw_open_file_stream(u"data", u"r"), nullptr);  // a folder is not a file
    EXPECT_EQ(fw_open_file_stream(u"data", u"w"), nullptr);
    put_file("graphics.ini", text_bytes("x"));
    EXPECT_EQ(fw_open_file_stream(u"graphics.ini", u"a"), nullptr);
    EXPECT_EQ(file_bytes("graphics.ini"), text_bytes("x"));
}

// Opens the path for reading on another thread; false when it is still waiting after ten seconds,
// in which case the FIFO's other end is opened to let it go, so the test fails rather than hangs.
bool opens_for_reading_without_waiting(const std::string& path, std::shared_ptr<c_FileStream>& stream) {
    auto done = std::async(std::launch::async, [&] { stream = fw_open_file_stream(utf8_to_string(path), u"r"); });
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    done.wait();
    return false;
}

// Every settings and save file is read through here. A name that is not a plain file reads as a
// file that cannot be opened, at once: opening a FIFO for reading waits for a writer that may
// never come, and start-up once hung on one for ever. A link to a plain file is read as usual.
TEST_F(Files, OnlyPlainFilesOpenForReadingAndNothingWaits) {
    fs::create_directory("data");
    ASSERT_EQ(::mkfifo("data/options.dat", 0666), 0);
    ASSERT_EQ(::mkfifo("fifo_target", 0666), 0);
    fs::create_symlink("fifo_target", "graphics.ini");
    fs::create_directory("data/save_1.dat");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "data/save_2.dat");
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    put_file("plain.dat", Bytes{7, 0, 0, 0});
    fs::create_symlink("../plain.dat", "data/save_3.dat");  // a link beside the data folder

    for (const char* path : {"data/options.dat", "graphics.ini", "data/save_1.dat", "data/save_2.dat"}) {
        SCOPED_TRACE(path);
        std::shared_ptr<c_FileStream> stream;
        EXPECT_TRUE(opens_for_reading_without_waiting(path, stream));
        EXPECT_EQ(stream, nullptr);
    }
    ::close(sock);

    std::shared_ptr<c_FileStream> linked;
    ASSERT_TRUE(opens_for_reading_without_waiting("data/save_3.dat", linked));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(fw_stream_read_int(linked), 7);
    fw_stream_close(linked);
}

// Tells a file that is not there from one that is there but cannot be read.
TEST_F(Files, FileExistsForAnythingStandingAtThePath) {
    fs::create_directory("data");
    put_file("data/plain.dat", Bytes{1});
    ASSERT_EQ(::mkfifo("data/fifo.dat", 0666), 0);
    fs::create_directory("data/folder.dat");
    fs::create_symlink("nowhere", "data/dangling.dat");
    struct Case {
        const char16_t* path;
        bool exists;
    };
    for (const Case& c : std::vector<Case>{{u"pellox://data/plain.dat", true}, {u"pellox://data/fifo.dat", true},
                                           {u"pellox://data/folder.dat", true}, {u"pellox://data/dangling.dat", true},
                                           {u"pellox://data/missing.dat", false}, {u"data/plain.dat/x", false},
                                           {u"../data/plain.dat", false}}) {
        SCOPED_TRACE(string_to_utf8(c.path));
        EXPECT_EQ(fw_file_exists(c.path), c.exists);
    }
}

TEST_F(Files, AStreamThatNeverOpenedReadsAsAnEmptyFile) {
    // The settings read does not test the open: a missing graphics.ini reads as empty text.
    std::shared_ptr<c_FileStream> none = fw_open_file_stream(u"graphics.ini", u"r");
    ASSERT_EQ(none, nullptr);
    EXPECT_EQ(fw_stream_read_string(none), u"");
    c_DataBuffer buffer(4);
    EXPECT_EQ(fw_stream_read(none, buffer, 0, 4), 0);
    EXPECT_THROW(fw_stream_read_int(none), c_StreamError);
    fw_stream_close(none);
}

TEST_F(Files, WrongDirectionRaisesTheStreamError) {
    put_file("a.dat", Bytes{1, 0, 0, 0});
    auto r = fw_open_file_stream(u"a.dat", u"r");
    ASSERT_NE(r, nullptr);
    EXPECT_THROW(fw_stream_write_int(r, 5), c_StreamError);
    auto w = fw_open_file_stream(u"b.dat", u"w");
    ASSERT_NE(w, nullptr);
    EXPECT_THROW(fw_stream_read_int(w), c_StreamError);
    fw_stream_close(w);
    EXPECT_THROW(fw_stream_write_int(w, 5), c_StreamError);  // closed
    EXPECT_EQ(file_bytes("a.dat"), (Bytes{1, 0, 0, 0}));
}

TEST_F(Files, UncaughtStreamErrorEndsTheProgram) {
    // An options file cut short: the read of its second word raises, nothing catches it.
    put_file("options.dat", Bytes{60, 0, 0, 0, 1});
    EXPECT_EXIT(
        {
            ::dup2(2, 1);  // the fatal message goes to stdout; let the death test see it
            fw_run_guarded([] {
                auto s = fw_open_file_stream(u"options.dat", u"r");
                for (int i = 0; i < 104; ++i) fw_stream_read_int(s);
                return 0;
            });
        },
        ::testing::ExitedWithCode(1), "^Pellox Runtime Error : Uncaught Pellox Exception\n$");
    EXPECT_EQ(fw_run_guarded([] { return 7; }), 7);
}

// ---- Data buffers ------------------------------------------------------------------------------

TEST(DataBuffer, ShortsAreSignedLittleEndian) {
    struct Case {
        int poked;
        Bytes bytes;
        int peeked;
    };
    const Case cases[] = {
        {0x1234, {0x34, 0x12}, 0x1234},
        {-1, {0xFF, 0xFF}, -1},
        {-32768, {0x00, 0x80}, -32768},
        {32767, {0xFF, 0x7F}, 32767},
        {0x18000, {0x00, 0x80}, -32768},  // only the low 16 bits are kept
        {54, {54, 0}, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poked);
        c_DataBuffer b(4);
        b.poke_short(1, c.poked);
        EXPECT_EQ(Bytes(b.bytes.begin() + 1, b.bytes.begin() + 3), c.bytes);
        EXPECT_EQ(b.bytes[0], 0);
        EXPECT_EQ(b.bytes[3], 0);
        EXPECT_EQ(b.peek_short(1), c.peeked);
    }
}

TEST(DataBuffer, OtherWidthsAndBitPatterns) {
    c_DataBuffer b(8);
    b.poke_int(0, -2);
    EXPECT_EQ(b.bytes, (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(b.peek_int(0), -2);
    EXPECT_EQ(b.peek_byte(0), -2);  // signed 8-bit
    b.poke_byte(4, 0x1FF);
    EXPECT_EQ(b.bytes[4], 0xFF);
    b.poke_float(4, std::bit_cast<float>(0x7FC00123u));
    EXPECT_EQ(std::bit_cast<uint32_t>(b.peek_float(4)), 0x7FC00123u);
    EXPECT_EQ(Bytes(b.bytes.begin() + 4, b.bytes.end()), (Bytes{0x23, 0x01, 0xC0, 0x7F}));
}

TEST(DataBuffer, OutOfRangeReadsZeroAndWritesNothing) {
    c_DataBuffer b(4);
    for (auto& byte : b.bytes) byte = 0xAB;
    const int addresses[] = {-1, 3, 4, 100, INT_MIN, INT_MAX};
    for (int a : addresses) {
        SCOPED_TRACE(a);
        b.poke_short(a, 0);
        b.poke_int(a, 0);
        b.poke_float(a, 0.0f);
        EXPECT_EQ(b.peek_short(a), 0);
        EXPECT_EQ(b.peek_int(a), 0);
    }
    b.poke_byte(4, 0);
    b.poke_byte(-1, 0);
    EXPECT_EQ(b.peek_byte(4), 0);
    EXPECT_EQ(b.bytes, (Bytes{0xAB, 0xAB, 0xAB, 0xAB}));
    EXPECT_EQ(b.peek_short(2), static_cast<int16_t>(0xABAB));  // the last short that fits
}

TEST(DataBuffer, AllocateGivesAZeroedStore) {
    auto made = fw_allocate_data_buffer(512);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->length(), 512);
    made->poke_int(0, -1);
    // Re-allocating an existing buffer gives the same object a fresh zeroed store.
    auto again = fw_allocate_data_buffer(6, made);
    EXPECT_EQ(again, made);
    EXPECT_EQ(made->bytes, Bytes(6, 0));
}

TEST(DataBuffer, AllocationFailureIsFatal) {
    test::FatalErrorsThrow fatal_throws;
    try {
        fw_allocate_data_buffer(-1);
        FAIL() << "no fatal error";
    } catch (const c_FatalError& e) {
        EXPECT_STREQ(e.what(), "Allocate DataBuffer failed");
    }
}

}  // namespace test_files
}  // namespace zv
