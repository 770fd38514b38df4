#include "ogg_vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace zv::pack {

namespace {

// ---- Ogg pages, written by hand so that the header pages can be laid out to hit a size exactly.

uint32_t ogg_crc(const uint8_t* data, size_t length, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    for (size_t i = 0; i < length; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

constexpr uint8_t k_continued = 1, k_first_page = 2, k_last_page = 4;
constexpr int k_page_header = 27;
constexpr int k_max_segments = 255;

struct OggWriter {
    uint32_t serial = 0;
    uint32_t sequence = 0;
    std::vector<uint8_t> out;

    void page(const std::vector<uint8_t>& lacing, const uint8_t* body, size_t body_size, uint8_t flags,
              int64_t granule) {
        size_t start = out.size();
        const uint8_t capture[4] = {'O', 'g', 'g', 'S'};
        out.insert(out.end(), capture, capture + 4);
        out.push_back(0);  // version
        out.push_back(flags);
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(granule) >> (8 * i)));
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(serial >> (8 * i)));
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(sequence >> (8 * i)));
        for (int i = 0; i < 4; ++i) out.push_back(0);  // checksum, filled below
        out.push_back(static_cast<uint8_t>(lacing.size()));
        out.insert(out.end(), lacing.begin(), lacing.end());
        out.insert(out.end(), body, body + body_size);
        uint32_t crc = ogg_crc(out.data() + start, out.size() - start, 0);
        for (int i = 0; i < 4; ++i) out[start + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        ++sequence;
    }
};

// The lacing values of one packet: 255 for every full segment, then the rest (0 when the packet
// is a whole number of segments).
void add_lacing(std::vector<uint8_t>& lacing, size_t packet_size) {
    lacing.insert(lacing.end(), packet_size / 255, 255);
    lacing.push_back(static_cast<uint8_t>(packet_size % 255));
}

int64_t lacing_count(int64_t packet_size) { return packet_size / 255 + 1; }

// Pages a run of packets over exactly page_count pages (the lacing values spread evenly), as the
// header packets after the first are: only the page that ends the last packet carries granule 0.
void write_spread_pages(OggWriter& ogg, const std::vector<const std::vector<uint8_t>*>& packets, int page_count) {
    std::vector<uint8_t> lacing;
    std::vector<uint8_t> body;
    std::vector<size_t> packet_end_segment;  // index of the last lacing value of each packet
    for (const auto* p : packets) {
        add_lacing(lacing, p->size());
        packet_end_segment.push_back(lacing.size() - 1);
        body.insert(body.end(), p->begin(), p->end());
    }
    size_t segments = lacing.size();
    size_t done = 0;
    size_t body_at = 0;
    bool continued = false;
    for (int page = 0; page < page_count; ++page) {
        size_t take = segments * (page + 1) / page_count - done;
        std::vector<uint8_t> page_lacing(lacing.begin() + done, lacing.begin() + done + take);
        size_t body_size = 0;
        for (uint8_t v : page_lacing) body_size += v;
        bool ends_packet = page_lacing.back() < 255;
        ogg.page(page_lacing, body.data() + body_at, body_size, continued ? k_continued : 0, ends_packet ? 0 : -1);
        continued = !ends_packet;
        done += take;
        body_at += body_size;
    }
}

const char k_vendor[] = "Zentrovar placeholder content";

// The comment header with the vendor string and no comments.
std::vector<uint8_t> comment_packet() {
    const uint32_t vendor = static_cast<uint32_t>(std::strlen(k_vendor));
    std::vector<uint8_t> p;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) p.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    p.push_back(3);
    for (char c : std::string("vorbis")) p.push_back(static_cast<uint8_t>(c));
    put32(vendor);
    p.insert(p.end(), k_vendor, k_vendor + vendor);
    put32(0);        // no comments
    p.push_back(1);  // framing bit
    return p;
}

// ---- Padding: a second logical stream beside the Vorbis one. Decoders skip the pages of a stream
// they do not know page by page, so the padding costs a reader nothing, where padding inside the
// comment header would have to be gathered and copied whole.

constexpr uint8_t k_padding_mark[] = {'Z', 'V', 'P', 'A', 'D'};
constexpr int64_t k_padding_page_payload = 65024;  // 254 full segments and one of 254
constexpr int64_t k_padding_page_size = k_page_header + 255 + k_padding_page_payload;

// Size of a page holding one packet of `payload` bytes.
int64_t one_packet_page_size(int64_t payload) { return k_page_header + lacing_count(payload) + payload; }

// The payload of a one-packet page of exactly `page_size` bytes, or -1 when no payload gives it.
int64_t payload_for_page(int64_t page_size) {
    for (int64_t p = std::max<int64_t>(0, (page_size - k_page_header - 1) * 255 / 256 - 2);
         p <= k_padding_page_payload && one_packet_page_size(p) <= page_size; ++p) {
        if (one_packet_page_size(p) == page_size) return p;
    }
    return -1;
}

void padding_page(OggWriter& ogg, int64_t payload, uint8_t flags) {
    std::vector<uint8_t> lacing;
    add_lacing(lacing, static_cast<size_t>(payload));
    std::vector<uint8_t> body(static_cast<size_t>(payload));
    for (size_t i = 0; i < body.size(); ++i) {
        body[i] = i < sizeof k_padding_mark ? k_padding_mark[i] : static_cast<uint8_t>('a' + (i % 26));
    }
    ogg.page(lacing, body.data(), body.size(), flags, 0);
}

// The padding stream's opening page (which must stand among the opening pages of the file) and
// its later pages, together exactly `size` bytes; false when no layout gives that size.
bool write_padding(int64_t size, uint32_t serial, OggWriter& opening, OggWriter& rest) {
    const int64_t mark = static_cast<int64_t>(sizeof k_padding_mark);
    for (int64_t first = mark; first < 255; ++first) {
        const int64_t after = size - one_packet_page_size(first);
        if (after < 0) return false;
        int64_t full_pages = after / k_padding_page_size;
        int64_t last = after - full_pages * k_padding_page_size;
        const int64_t last_payload = last == 0 ? 0 : payload_for_page(last);
        if (last_payload < 0) continue;
        opening.serial = serial;
        opening.sequence = 0;
        padding_page(opening, first, last == 0 && full_pages == 0 ? k_first_page | k_last_page : k_first_page);
        rest.serial = serial;
        rest.sequence = 1;
        for (int64_t i = 0; i < full_pages; ++i) {
            padding_page(rest, k_padding_page_payload, last == 0 && i + 1 == full_pages ? k_last_page : 0);
        }
        if (last != 0) padding_page(rest, last_payload, k_last_page);
        return true;
    }
    return false;
}

std::vector<uint8_t> packet_bytes(const ogg_packet& op) {
    return std::vector<uint8_t>(op.packet, op.packet + op.bytes);
}

}  // namespace

std::vector<uint8_t> encode_ogg_vorbis(const std::vector<float>& samples, const VorbisSettings& settings,
                                       int target_size) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, settings.sample_rate, settings.quality) != 0) {
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);

    ogg_packet ident_op, comment_op, setup_op;
    vorbis_analysis_headerout(&vd, &vc, &ident_op, &comment_op, &setup_op);
    const std::vector<uint8_t> ident = packet_bytes(ident_op);
    const std::vector<uint8_t> setup = packet_bytes(setup_op);

    // The audio packets, with their granule positions.
    struct Packet {
        std::vector<uint8_t> bytes;
        int64_t granule;
    };
    std::vector<Packet> audio;
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) audio.push_back({packet_bytes(op), op.granulepos});
        }
    };
    const size_t chunk = 1024;
    for (size_t at = 0; at < samples.size(); at += chunk) {
        size_t n = std::min(chunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        std::memcpy(buffer[0], samples.data() + at, n * sizeof(float));
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&vd, 0);
    drain();

    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);

    // The audio pages do not depend on the header layout: count them first.
    OggWriter audio_pages;
    {
        std::vector<uint8_t> lacing, body;
        int64_t granule = -1;
        auto flush = [&](bool last) {
            if (lacing.empty()) return;
            audio_pages.page(lacing, body.data(), body.size(), last ? k_last_page : 0, granule);
            lacing.clear();
            body.clear();
        };
        for (size_t i = 0; i < audio.size(); ++i) {
            const auto& p = audio[i].bytes;
            if (!lacing.empty() &&
                (lacing.size() + lacing_count(static_cast<int64_t>(p.size())) > k_max_segments || body.size() >= 4096)) {
                flush(false);
            }
            add_lacing(lacing, p.size());
            body.insert(body.end(), p.begin(), p.end());
            granule = audio[i].granule;
        }
        flush(true);
    }
    // The file: the Vorbis opening page, the padding's opening page, the comment and setup
    // headers, the audio, and the rest of the padding.
    OggWriter ogg;
    ogg.serial = settings.serial;
    ogg.page({static_cast<uint8_t>(ident.size())}, ident.data(), ident.size(), k_first_page, 0);
    const std::vector<uint8_t> comments = comment_packet();
    const int64_t header_segments = lacing_count(static_cast<int64_t>(comments.size())) +
                                    lacing_count(static_cast<int64_t>(setup.size()));
    OggWriter headers;
    headers.serial = settings.serial;
    headers.sequence = ogg.sequence;
    write_spread_pages(headers, {&comments, &setup},
                       static_cast<int>((header_segments + k_max_segments - 1) / k_max_segments));
    // The audio pages again, now with their sequence numbers following the headers.
    uint32_t next_sequence = headers.sequence;
    std::vector<uint8_t> tail = audio_pages.out;
    for (size_t at = 0; at < tail.size();) {
        uint32_t seq = next_sequence++;
        for (int i = 0; i < 4; ++i) tail[at + 18 + i] = static_cast<uint8_t>(seq >> (8 * i));
        for (int i = 0; i < 4; ++i) tail[at + 14 + i] = static_cast<uint8_t>(settings.serial >> (8 * i));
        size_t page_size = k_page_header + tail[at + 26];
        for (int i = 0; i < tail[at + 26]; ++i) page_size += tail[at + 27 + i];
        for (int i = 0; i < 4; ++i) tail[at + 22 + i] = 0;
        uint32_t crc = ogg_crc(tail.data() + at, page_size, 0);
        for (int i = 0; i < 4; ++i) tail[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += page_size;
    }
    const int64_t vorbis_size =
        static_cast<int64_t>(ogg.out.size() + headers.out.size() + tail.size());
    OggWriter padding_opening, padding_rest;
    if (!write_padding(target_size - vorbis_size, settings.serial ^ 0x5A5A5A5Au, padding_opening, padding_rest)) {
        return {};
    }
    for (const std::vector<uint8_t>* part : {&padding_opening.out, &headers.out, &tail, &padding_rest.out}) {
        ogg.out.insert(ogg.out.end(), part->begin(), part->end());
    }
    if (static_cast<int64_t>(ogg.out.size()) == target_size) return ogg.out;
    return {};
}

}  // namespace zv::pack
