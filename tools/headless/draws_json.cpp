/*
 * Turns one render's draw record into a single line of JSON. It first maps every image that an
 * image slot currently holds to that slot's name, then writes one object per record entry, in
 * record order. Each object's fields depend on the entry's kind: sprites get slot, frame, position
 * and rotation; rects, lines and text get their own values. Every entry ends with blend, alpha and
 * colour.
 */
#include "draws_json.h"

#include <unordered_map>

#include "data/slots.h"
#include "json_writer.h"
#include "platform/image.h"

namespace zv::headless {

namespace {

// Plain surfaces and surface_rect both come out as "sprite", so the JSON does not tell them apart.
const char* kind_name(c_DrawRecord::Kind kind) {
    switch (kind) {
        case c_DrawRecord::Kind::clear: return "clear";
        case c_DrawRecord::Kind::surface: return "sprite";
        case c_DrawRecord::Kind::surface_rect: return "sprite";
        case c_DrawRecord::Kind::image_rotated: return "rotated";
        case c_DrawRecord::Kind::rect: return "rect";
        case c_DrawRecord::Kind::line: return "line";
        case c_DrawRecord::Kind::text: return "text";
    }
    // Reached only for a value outside the listed enumerators.
    return "unknown";
}

// Writes the colour as a three-number array [r,g,b].
void put_colour(std::string& out, const c_DrawRecord& d) {
    out += '[';
    put(out, d.color_r);
    out += ',';
    put(out, d.color_g);
    out += ',';
    put(out, d.color_b);
    out += ']';
}

}  // namespace

std::string draws_json(int update, const Array<c_DrawRecord>& draws) {
    // The slots as they stand now: an image the game drew is still in its slot after the render.
    std::unordered_map<const c_Image*, const char*> slot_names;
    // Empty slots are skipped. If two slots hold the same image, emplace keeps the name of the
    // first slot.
    for (const ImageSlot& slot : image_slots)
        if (*slot.slot) slot_names.emplace(slot.slot->get(), slot.name);

    std::string out;
    {
        JsonObject line(out);
        put(line.key("draws_after_update"), update);
        // The list's brackets and commas are written by hand into the string under "draws", with
        // one JsonObject per entry.
        std::string& list = line.key("draws");
        list += '[';
        bool first = true;
        for (const c_DrawRecord& d : draws) {
            if (!first) list += ',';
            first = false;
            JsonObject o(list);
            put(o.key("kind"), kind_name(d.kind));
            const bool sprite = d.kind == c_DrawRecord::Kind::surface || d.kind == c_DrawRecord::Kind::surface_rect ||
                                d.kind == c_DrawRecord::Kind::image_rotated;
            if (sprite) {
                // A null image, or an image no slot holds, gives "slot": null.
                const auto named = d.image ? slot_names.find(d.image) : slot_names.end();
                if (named != slot_names.end()) {
                    put(o.key("slot"), named->second);
                } else {
                    put_null(o.key("slot"));
                }
                put(o.key("frame"), d.frame);
                // The record keeps a plain sprite's top-left corner; the game drew it at its handle.
                const bool handled = d.image && d.kind != c_DrawRecord::Kind::image_rotated;
                put(o.key("x"), handled ? d.x + static_cast<float>(d.image->handle_x) : d.x);
                put(o.key("y"), handled ? d.y + static_cast<float>(d.image->handle_y) : d.y);
                put(o.key("rotation"), d.rotation);
                if (d.kind == c_DrawRecord::Kind::image_rotated) {
                    put(o.key("scale_x"), d.scale_x);
                    put(o.key("scale_y"), d.scale_y);
                }
            } else if (d.kind == c_DrawRecord::Kind::rect) {
                put(o.key("x"), d.x);
                put(o.key("y"), d.y);
                // For a rect, the record's x2 and y2 are written as the width and height.
                put(o.key("w"), d.x2);
                put(o.key("h"), d.y2);
            } else if (d.kind == c_DrawRecord::Kind::line) {
                put(o.key("x"), d.x);
                put(o.key("y"), d.y);
                put(o.key("x2"), d.x2);
                put(o.key("y2"), d.y2);
            } else if (d.kind == c_DrawRecord::Kind::text) {
                put(o.key("text"), string_to_utf8(d.text));
                put(o.key("x"), d.x);
                put(o.key("y"), d.y);
                put(o.key("x_align"), d.x_align);
                put(o.key("y_align"), d.y_align);
            }
            // These fields follow every kind's own values, including kinds with no branch above.
            put(o.key("blend"), d.blend);
            put(o.key("alpha"), d.alpha);
            put_colour(o.key("colour"), d);
        }
        list += ']';
    }
    return out;
}

}  // namespace zv::headless
