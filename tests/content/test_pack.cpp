// The pack's byte order and the extractor, on small packs made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "content/pack.h"
#include "platform/error.h"
#include "platform/files.h"
#include "shell/base.h"
#include "support/test_host.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_pack {

std::vector<uint8_t> counting_bytes(int size) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

std::vector<uint8_t> read_file(const std::string& path) {
    const std::string bytes = test::read_whole_file(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every size from one byte to a little over two groups, and a whole number of groups.
TEST(PackGroupOrder, RoundTripsEverySizeAndMovesEveryGroupOfTwoOrMore) {
    for (int size : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 40}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::vector<uint8_t> file = counting_bytes(size);
        std::vector<uint8_t> stored(file.size()), back(file.size(), 0);
        scramble_entry(file.data(), stored.data(), size);
        unscramble_entry(stored.data(), back.data(), size);
        EXPECT_EQ(back, file);
        // The last group, full or short, is reordered whenever it has two bytes or more.
        int last = (size - 1) / k_pack_group_size * k_pack_group_size;
        if (size - last >= 2) {
            EXPECT_NE(std::vector<uint8_t>(stored.begin() + last, stored.end()),
                      std::vector<uint8_t>(file.begin() + last, file.end()));
        }
    }
}

// The order is part of the pack format: a pack built with another order reads as garbage.
TEST(PackGroupOrder, StoredOrderOfAFullAndAShortGroup) {
    const std::vector<uint8_t> file = counting_bytes(9);
    std::vector<uint8_t> stored(9);
    scramble_entry(file.data(), stored.data(), 9);
    EXPECT_EQ(stored, (std::vector<uint8_t>{2, 4, 1, 5, 3, 7, 9, 6, 8}));
}

class PackFiles : public ::testing::Test {
protected:
    test::TempWorkdir workdir;
    test::FatalErrorsThrow fatal_errors_throw;
    c_base app;

    void SetUp() override { std::filesystem::create_directory("data"); }

    // A pack of the given files, each scrambled as the builder does.
    void write_pack(const std::vector<std::vector<uint8_t>>& files) {
        std::vector<uint8_t> pack;
        for (const auto& f : files) {
            std::vector<uint8_t> stored(f.size());
            scramble_entry(f.data(), stored.data(), static_cast<int>(f.size()));
            pack.insert(pack.end(), stored.begin(), stored.end());
        }
        write_file("data/content.pak", pack);
    }

    void open_pack() {
        app.pack_stream = fw_open_file_stream(k_content_pack_path, u"r");
        ASSERT_TRUE(app.pack_stream);
    }

    std::string fatal_message_of_extracting(const String& path, int size) {
        try {
            extract_pack_entry(app, path, size);
        } catch (const c_FatalError& e) {
            return e.what();
        }
        return "no fatal error";
    }
};

TEST_F(PackFiles, ExtractsEntriesInOrderEachAtItsSize) {
    const std::vector<std::vector<uint8_t>> files = {counting_bytes(7), counting_bytes(5), counting_bytes(3),
                                                     counting_bytes(1)};
    write_pack(files);
    write_file("data/b.png", counting_bytes(100));  // replaced by the extraction
    open_pack();
    const char* names[] = {"a.png", "b.png", "c.ogg", "d.ogg"};
    for (size_t i = 0; i < files.size(); ++i) {
        extract_pack_entry(app, u"pellox://data/" + utf8_to_string(names[i]), static_cast<int>(files[i].size()));
        EXPECT_EQ(read_file(std::string("data/") + names[i]), files[i]) << names[i];
    }
    c_DataBuffer probe(1);
    EXPECT_EQ(fw_stream_read(app.pack_stream, probe, 0, 1), 0) << "the pack was read past its four entries";
    EXPECT_TRUE(app.extract_stream);
}

TEST_F(PackFiles, MissingShortAndUnwritableGiveFatalErrorsNamingThePackOrTheFile) {
    write_pack({counting_bytes(12)});

    // No pack open at all.
    std::string missing = fatal_message_of_extracting(u"pellox://data/loading.png", 12);
    EXPECT_NE(missing.find("pellox://data/content.pak"), std::string::npos) << missing;

    // A pack that ends inside the entry.
    open_pack();
    std::string short_pack = fatal_message_of_extracting(u"pellox://data/loading.png", 20);
    EXPECT_NE(short_pack.find("pellox://data/content.pak"), std::string::npos) << short_pack;
    EXPECT_NE(short_pack.find("loading.png"), std::string::npos) << short_pack;
    EXPECT_NE(short_pack.find("12 of 20"), std::string::npos) << short_pack;

    // A file that cannot be written: a folder stands where it would go.
    open_pack();
    std::filesystem::create_directory("data/loading.png");
    std::string unwritable = fatal_message_of_extracting(u"pellox://data/loading.png", 12);
    EXPECT_NE(unwritable.find("pellox://data/loading.png"), std::string::npos) << unwritable;
    EXPECT_TRUE(std::filesystem::is_directory("data/loading.png"));
}

}  // namespace test_pack
}  // namespace zv
