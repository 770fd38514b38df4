/*
 * Turns raw UDP datagrams into WireMessage values and back, following the layout in online_wire.h.
 * parse_datagram checks the fixed header itself. It then reads the sender and token with one
 * Reader and the payload with a second, handing the payload to read_payload, which switches on the
 * kind and calls read_data and read_members for the shared lists. Every rejection passes through
 * one drop step that leaves the message cleared and records a single WireDrop. encode_datagram
 * mirrors this with a Writer: it writes a zero payload length first and patches it once the size
 * is known, and both entry points reuse the caller's buffers.
 */
#include "platform/steam/online_wire.h"

#include "platform/steam/online_settings.h"

namespace zv {

namespace {

// Compared byte by byte in parse_datagram and written first by encode_datagram; any other leading
// bytes give BadMagic.
constexpr uint8_t kMagic[4] = {'Z', 'V', 'N', 'T'};

// Reads fields in order; any read past the end marks the reader failed and gives zeros.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool failed() const { return failed_; }
    size_t left() const { return size_ - pos_; }

    // Builds a little-endian value by walking from the last byte back to the first: bytes 34 12
    // give (0x12 << 8) | 0x34 = 0x1234. Once failed, every later read gives 0 too, so a caller may
    // read several fields and test failed() once.
    uint64_t number(int bytes) {
        if (failed_ || left() < static_cast<size_t>(bytes)) {
            failed_ = true;
            return 0;
        }
        uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | data_[pos_ + i];
        pos_ += bytes;
        return value;
    }
    uint8_t u8() { return static_cast<uint8_t>(number(1)); }
    uint32_t u32() { return static_cast<uint32_t>(number(4)); }
    uint64_t u64() { return number(8); }

    // A text; false (and nothing kept) when it is malformed.
    bool text(std::string& out, bool allow_empty, WireDrop& reason) {
        // A length byte may claim up to 255 bytes. A claim beyond what is left fails the reader as
        // BadLength; a text that fits but breaks online_text_ok's rules is BadText, which returns
        // false without failing the reader.
        const uint8_t length = u8();
        if (failed_ || left() < length) {
            failed_ = true;
            reason = WireDrop::BadLength;
            return false;
        }
        const std::string_view value(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        if (!online_text_ok(value, k_wire_max_text, allow_empty)) {
            reason = WireDrop::BadText;
            return false;
        }
        out.assign(value);
        return true;
    }

    // Takes every unread byte as P2PData's body; assign reuses the vector's room when it is large
    // enough.
    void rest(std::vector<uint8_t>& out) {
        out.assign(data_ + pos_, data_ + size_);
        pos_ = size_;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

class Writer {
public:
    // Clearing on construction lets encode_datagram reuse a caller's vector: its room stays, its
    // old bytes go.
    explicit Writer(std::vector<uint8_t>& to) : out(to) { out.clear(); }
    void number(uint64_t value, int bytes) {
        // Least significant byte first, the inverse of Reader::number.
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void u8(uint8_t v) { number(v, 1); }
    void u32(uint32_t v) { number(v, 4); }
    void u64(uint64_t v) { number(v, 8); }
    bool text(const std::string& s, bool allow_empty) {
        if (!online_text_ok(s, k_wire_max_text, allow_empty)) return false;
        u8(static_cast<uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
        return true;
    }
    std::vector<uint8_t>& out;
};

// Keys must be non-empty, values may be empty, and no key may repeat. The pairwise search costs at
// most 15 comparisons for the 6 pairs allowed.
bool read_data(Reader& r, std::vector<WireDatum>& out, WireDrop& reason) {
    const uint8_t count = r.u8();
    if (r.failed()) return reason = WireDrop::BadLength, false;
    if (count > k_wire_max_lobby_data) return reason = WireDrop::TooMany, false;
    // The count is bounded before the resize, so at most k_wire_max_lobby_data entries are ever
    // made.
    out.resize(count);
    for (WireDatum& d : out) {
        if (!r.text(d.key, false, reason) || !r.text(d.value, true, reason)) return false;
    }
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (out[i].key == out[j].key) return reason = WireDrop::BadField, false;
    return true;
}

// The name is read before the id is judged, so a datagram cut short inside a member reports
// BadLength rather than a BadField for the zeroed id.
bool read_members(Reader& r, std::vector<WireMember>& out, WireDrop& reason) {
    const uint8_t count = r.u8();
    if (r.failed()) return reason = WireDrop::BadLength, false;
    if (count > k_wire_max_members) return reason = WireDrop::TooMany, false;
    out.resize(count);
    for (WireMember& m : out) {
        m.id = r.u64();
        if (!r.text(m.name, false, reason)) return false;
        if (m.id == 0) return reason = WireDrop::BadField, false;
    }
    // With at most two members, one comparison finds a duplicate id.
    if (count == 2 && out[0].id == out[1].id) return reason = WireDrop::BadField, false;
    return true;
}

// The count and text checks mirror read_data; on false, encode_datagram clears whatever was
// written.
bool write_data(Writer& w, const std::vector<WireDatum>& data) {
    if (data.size() > static_cast<size_t>(k_wire_max_lobby_data)) return false;
    w.u8(static_cast<uint8_t>(data.size()));
    for (const WireDatum& d : data)
        if (!w.text(d.key, false) || !w.text(d.value, true)) return false;
    return true;
}

bool write_members(Writer& w, const std::vector<WireMember>& members) {
    if (members.size() > static_cast<size_t>(k_wire_max_members)) return false;
    w.u8(static_cast<uint8_t>(members.size()));
    for (const WireMember& m : members) {
        w.u64(m.id);
        if (!w.text(m.name, false)) return false;
    }
    return true;
}

// The payload of each kind; false with the reason when it is not sound.
bool read_payload(Reader& r, WireMessage& m, WireDrop& reason) {
    // Each case tests failed() before its range checks, so a short payload reports BadLength, not
    // a BadField judged on zero fill.
    switch (m.kind) {
        case WireKind::LobbyQuery:
            m.nonce = r.u32();
            return true;  // the rest is padding
        case WireKind::LobbyInfo:
            m.nonce = r.u32();
            m.lobby = r.u64();
            m.member_count = r.u8();
            m.max_members = r.u8();
            if (r.failed()) return reason = WireDrop::BadLength, false;
            // max_members must lie in 1..2 and member_count in 1..max_members: 2 of 2 passes,
            // while 0 of 2 and 3 of 2 fail.
            if (m.max_members < 1 || m.max_members > k_wire_max_members || m.member_count < 1 ||
                m.member_count > m.max_members || m.lobby == 0)
                return reason = WireDrop::BadField, false;
            return read_data(r, m.data, reason);
        case WireKind::JoinRequest:
            m.nonce = r.u32();
            m.lobby = r.u64();
            m.offered_token = r.u32();
            // A short read shows up through the text's BadLength, so this case needs no failed()
            // test of its own.
            if (!r.text(m.name, false, reason)) return false;
            if (m.lobby == 0 || m.offered_token == 0) return reason = WireDrop::BadField, false;
            return true;  // the rest is padding
        case WireKind::JoinReply:
            m.nonce = r.u32();
            m.lobby = r.u64();
            m.answer = r.u8();
            m.offered_token = r.u32();
            if (r.failed()) return reason = WireDrop::BadLength, false;
            // answer must be one of the five EChatRoomEnterResponse values. Only 1, Success, must
            // also bring a nonzero offered token and at least one member.
            if (m.answer < 1 || m.answer > 5 || m.lobby == 0) return reason = WireDrop::BadField, false;
            if (!read_members(r, m.members, reason) || !read_data(r, m.data, reason)) return false;
            if (m.answer == 1 && (m.offered_token == 0 || m.members.empty()))
                return reason = WireDrop::BadField, false;
            return true;
        case WireKind::LobbyState:
            m.lobby = r.u64();
            if (!read_members(r, m.members, reason)) return false;
            if (m.lobby == 0 || m.members.empty()) return reason = WireDrop::BadField, false;
            return read_data(r, m.data, reason);
        case WireKind::MemberAlive:
        case WireKind::Leave:
            m.lobby = r.u64();
            if (r.failed()) return reason = WireDrop::BadLength, false;
            if (m.lobby == 0) return reason = WireDrop::BadField, false;
            return true;
        case WireKind::P2PData:
            m.channel = r.u8();
            m.reliable = r.u8() != 0;
            m.sequence = r.u32();
            if (r.failed()) return reason = WireDrop::BadLength, false;
            // Channel must be 0, and sequence must be nonzero exactly when reliable: a reliable
            // message with sequence 0, or an unreliable one with sequence 7, is BadField. The body
            // is the whole rest of the payload, 1 to 1080 bytes.
            if (m.channel != 0 || (m.reliable ? m.sequence == 0 : m.sequence != 0) || r.left() == 0 ||
                r.left() > k_wire_max_message)
                return reason = WireDrop::BadField, false;
            r.rest(m.body);
            return true;
        case WireKind::P2PAck:
            m.ack_next = r.u32();
            m.ack_mask = r.u64();
            if (r.failed()) return reason = WireDrop::BadLength, false;
            if (m.ack_next == 0) return reason = WireDrop::BadField, false;
            return true;
        case WireKind::P2PRefused:
            return true;
    }
    reason = WireDrop::BadKind;
    return false;
}

// The two kinds a stranger may send, fixed at k_wire_request_size on the wire. Parsing checks that
// size and leaves the padding unread; encoding pads with zeros.
bool padded(WireKind kind) { return kind == WireKind::LobbyQuery || kind == WireKind::JoinRequest; }

// Kinds that only come from someone we met, and so carry our token.
bool needs_token(WireKind kind) {
    return kind != WireKind::LobbyQuery && kind != WireKind::LobbyInfo && kind != WireKind::JoinRequest;
}

}  // namespace

const char* wire_drop_name(WireDrop reason) {
    // Indexed by the enum value, so these strings must follow WireDrop's order. The static_assert
    // catches a count mismatch but not a reordering.
    static const char* const names[] = {"short", "oversize", "bad magic", "bad version", "bad kind",
                                        "bad length", "bad field", "bad text", "too many", "bad sender",
                                        "own echo", "unknown sender", "wrong address", "wrong token",
                                        "unexpected", "refused", "queue full", "rate limited", "test window"};
    static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(WireDrop::Count));
    const auto index = static_cast<size_t>(reason);
    // A value at or past Count gives "?" instead of reading past the array.
    return index < static_cast<size_t>(WireDrop::Count) ? names[index] : "?";
}

namespace {

// Every field back at its start, the texts and lists emptied but keeping their room.
void clear_keeping_room(WireMessage& m) {
    // Moves the buffers out, resets every field by assigning a fresh WireMessage, then clears the
    // buffers and moves them back. Fields return to their defaults while the buffers keep their
    // allocations, so a reused WireParse need not allocate again.
    std::string name = std::move(m.name);
    std::vector<WireMember> members = std::move(m.members);
    std::vector<WireDatum> data = std::move(m.data);
    std::vector<uint8_t> body = std::move(m.body);
    m = WireMessage{};
    name.clear();
    members.clear();
    data.clear();
    body.clear();
    m.name = std::move(name);
    m.members = std::move(members);
    m.data = std::move(data);
    m.body = std::move(body);
}

}  // namespace

WireParse parse_datagram(const uint8_t* data, size_t size, const WireEndpoint& from) {
    WireParse result;
    parse_datagram(data, size, from, result);
    return result;
}

void parse_datagram(const uint8_t* data, size_t size, const WireEndpoint& from, WireParse& result) {
    // Clearing first means no field of an earlier datagram survives into this result, whichever
    // path returns.
    clear_keeping_room(result.message);
    result.ok = false;
    result.reason = WireDrop::Short;
    // Every rejection goes through this step, so a failed parse leaves the message cleared and
    // exactly one reason set.
    auto drop = [&](WireDrop reason) {
        result.ok = false;
        result.reason = reason;
        clear_keeping_room(result.message);
    };
    // The checks run from cheapest to deepest, and the first to fail names the reason; a null
    // pointer counts as Short.
    if (data == nullptr || size < k_wire_header_size) return drop(WireDrop::Short);
    if (size > k_wire_max_datagram) return drop(WireDrop::Oversize);
    for (int i = 0; i < 4; ++i)
        if (data[i] != kMagic[i]) return drop(WireDrop::BadMagic);
    if (data[4] != k_wire_version) return drop(WireDrop::BadVersion);
    const uint8_t kind = data[5];
    if (kind < static_cast<uint8_t>(WireKind::LobbyQuery) || kind > static_cast<uint8_t>(WireKind::P2PRefused))
        return drop(WireDrop::BadKind);
    // Bytes 6 and 7, low byte first. The value must equal size minus the 20 header bytes: a
    // 1,200-byte query must say 1,180.
    const size_t payload = static_cast<size_t>(data[6]) | (static_cast<size_t>(data[7]) << 8);
    if (payload != size - k_wire_header_size) return drop(WireDrop::BadLength);

    WireMessage& m = result.message;
    m.kind = static_cast<WireKind>(kind);
    // A query or join request of any size but 1,200 is BadLength, even when its own length field
    // agrees.
    if (padded(m.kind) && size != k_wire_request_size) return drop(WireDrop::BadLength);
    // Bytes 8 to 19 hold the sender and token; this reader cannot run short, since size is at
    // least the header here.
    Reader header(data + 8, 12);
    m.sender = header.u64();
    m.token = header.u32();
    if (m.sender == 0 || from.ip == 0 || from.port == 0) return drop(WireDrop::BadSender);
    // The stranger kinds must carry token 0 and every other kind a nonzero one; either mismatch is
    // BadField.
    if (needs_token(m.kind) ? m.token == 0 : m.token != 0) return drop(WireDrop::BadField);

    Reader r(data + k_wire_header_size, payload);
    WireDrop reason = WireDrop::BadField;
    if (!read_payload(r, m, reason)) return drop(reason);
    if (r.failed()) return drop(WireDrop::BadLength);
    // Non-padded kinds must use every payload byte; padded ones may leave their padding unread.
    if (!padded(m.kind) && r.left() != 0) return drop(WireDrop::BadField);
    result.ok = true;
}

std::vector<uint8_t> encode_datagram(const WireMessage& m) {
    std::vector<uint8_t> out;
    out.reserve(k_wire_request_size);
    if (!encode_datagram(m, out)) return {};
    return out;
}

bool encode_datagram(const WireMessage& m, std::vector<uint8_t>& out) {
    // Writer clears out first, so the caller's vector keeps its room but none of its old bytes.
    Writer w(out);
    for (const uint8_t c : kMagic) w.u8(c);
    w.u8(k_wire_version);
    w.u8(static_cast<uint8_t>(m.kind));
    w.number(0, 2);  // payload length, filled below
    w.u64(m.sender);
    w.u32(m.token);
    bool ok = true;
    switch (m.kind) {
        case WireKind::LobbyQuery:
            w.u32(m.nonce);
            break;
        case WireKind::LobbyInfo:
            w.u32(m.nonce);
            w.u64(m.lobby);
            w.u8(m.member_count);
            w.u8(m.max_members);
            ok = write_data(w, m.data);
            break;
        case WireKind::JoinRequest:
            w.u32(m.nonce);
            w.u64(m.lobby);
            w.u32(m.offered_token);
            ok = w.text(m.name, false);
            break;
        case WireKind::JoinReply:
            w.u32(m.nonce);
            w.u64(m.lobby);
            w.u8(m.answer);
            w.u32(m.offered_token);
            ok = write_members(w, m.members) && write_data(w, m.data);
            break;
        case WireKind::LobbyState:
            w.u64(m.lobby);
            ok = write_members(w, m.members) && write_data(w, m.data);
            break;
        case WireKind::MemberAlive:
        case WireKind::Leave:
            w.u64(m.lobby);
            break;
        case WireKind::P2PData:
            w.u8(m.channel);
            w.u8(m.reliable ? 1 : 0);
            w.u32(m.sequence);
            ok = !m.body.empty() && m.body.size() <= k_wire_max_message;
            w.out.insert(w.out.end(), m.body.begin(), m.body.end());
            break;
        case WireKind::P2PAck:
            w.u32(m.ack_next);
            w.u64(m.ack_mask);
            break;
        case WireKind::P2PRefused:
            break;
        default:
            ok = false;
    }
    // Requests are padded to exactly 1,200 bytes; content already longer fails rather than being
    // cut.
    if (ok && padded(m.kind)) {
        ok = w.out.size() <= k_wire_request_size;
        if (ok) w.out.resize(k_wire_request_size, 0);
    }
    // On any failure out is left empty, never holding half a datagram.
    if (!ok || w.out.size() > k_wire_max_datagram) {
        out.clear();
        return false;
    }
    // Patches bytes 6 and 7 with the final length, low byte first; for a padded request that is
    // 1,200 − 20 = 1,180.
    const size_t payload = w.out.size() - k_wire_header_size;
    w.out[6] = static_cast<uint8_t>(payload);
    w.out[7] = static_cast<uint8_t>(payload >> 8);
    return true;
}

}  // namespace zv
