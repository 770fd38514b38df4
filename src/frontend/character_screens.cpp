/*
 * Runs the two-player character setup pages, where player 2 picks a look and four colour slots,
 * and, during netplay, copies confirmed choices between host and client. handle_character_screen
 * reads player 2's presses, edits p2_sheet_variant, the colour slots and the cursor, and confirms
 * on pause. It then hands over to the host or client follower, which read flags and values from
 * netplay_in_packet. Each confirmation plays the menu sound, sets a done flag that stops it
 * repeating, and runs the achievement checks in raise_select_human and raise_devil_colours.
 */
#include "frontend/character_screens.h"

#include <array>

#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "data/settings.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_input.h"
#include "frontend/title.h"
#include "players/palettes.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"

namespace zv {

// Done flags go 0 to 1 here and gate each confirmation so that it happens once per player and
// page.
int setup_look_done = 0;
int setup_look_done_p2 = 0;
int setup_colours_done = 0;
int setup_colours_done_p2 = 0;
// Indexes the four colour slots; left and right keep it within 0 to 3.
int p1_colour_cursor = 0;
int p2_colour_cursor = 0;

namespace {

// The top of each colour slot: the body and the suit have ten sets, the legs and the gun seven.
constexpr std::array<int, 4> k_colour_slot_top = {9, 9, 6, 6};

// Values wrap around: slot 0 at 9 plus up gives 0, and slot 2 at 0 plus down gives 6. Other
// direction strings or a cursor outside 0 to 3 change nothing.
void edit_colour_slot(const std::array<int*, 4>& slots, int cursor, const String& direction) {
    if (cursor < 0 || cursor >= static_cast<int>(slots.size())) return;
    int& value = *slots[static_cast<size_t>(cursor)];
    const int top = k_colour_slot_top[static_cast<size_t>(cursor)];
    if (direction == u"up") {
        value += 1;
        if (value > top) value = 0;
    } else if (direction == u"down") {
        value -= 1;
        if (value < 0) value = top;
    }
}

// The client jumps to page 13 or 17 when the host confirms, which keeps it within these pairs.
bool on_look_page(int page) { return page == 12 || page == 13; }
bool on_colour_page(int page) { return page == 16 || page == 17; }

// The number of looks on offer: the third comes once any difficulty has been finished.
int look_count() { return best_difficulty == u"none" ? 2 : 3; }

// Player 2's press of a direction or the pause: the keys count only while player 2 plays on the
// keyboard, the pad whatever the device.
bool p2_pressed(int key_hold, int pad_hold) {
    return (p2_input_device == 1 && menu_first_press(key_hold)) || menu_first_press(pad_hold);
}

void confirm_p2_look() {
    play_sfx(snd_menu, sfx_channel_11, 0);
    setup_look_done_p2 = 1;
    raise_select_human(p2_sheet_variant);
}

void confirm_p2_colours() {
    play_sfx(snd_menu, sfx_channel_11, 0);
    setup_colours_done_p2 = 1;
    raise_devil_colours(p2_colour_1, p2_colour_2, p2_colour_3, p2_colour_4);
}

// The partner's four colour slots as its packet carries them.
void take_partner_colours(int& c1, int& c2, int& c3, int& c4) {
    c1 = netplay_in_packet.peek_u8(k_packet_colours);
    c2 = netplay_in_packet.peek_u8(k_packet_colours + 1);
    c3 = netplay_in_packet.peek_u8(k_packet_colours + 2);
    c4 = netplay_in_packet.peek_u8(k_packet_colours + 3);
}

// The host takes player 2's choices from the partner once the partner has confirmed them.
void follow_partner_as_host(c_Intro& intro) {
    // The done flag makes this run once, even though the partner's packet keeps reporting its flag
    // set.
    if (netplay_in_packet.peek_u8(k_packet_setup_look_done) == 1 && on_look_page(intro.page) &&
        menu_dialog_open_count(11) >= 1 && setup_look_done_p2 == 0) {
        p2_sheet_variant = netplay_in_packet.peek_u8(k_packet_sheet_variant);
        recolour_p2_sheets();
        confirm_p2_look();
    }
    if (netplay_in_packet.peek_u8(k_packet_setup_colours_done) == 1 && on_colour_page(intro.page) &&
        menu_dialog_open_count(12) >= 1 && setup_colours_done_p2 == 0) {
        take_partner_colours(p2_colour_1, p2_colour_2, p2_colour_3, p2_colour_4);
        recolour_p2_sheets();
        confirm_p2_colours();
    }
}

// On the client the host is player 1: its confirmed look, colours and difficulty move the pages.
void follow_host_as_client(c_Intro& intro) {
    if (netplay_in_packet.peek_u8(k_packet_setup_look_done) == 1 && on_look_page(intro.page) &&
        menu_dialog_open_count(11) >= 1 && setup_look_done == 0) {
        // The host's confirmed look moves the client on to page 13 and sets player 1's look from
        // the packet.
        intro.page = 13;
        p1_sheet_variant = netplay_in_packet.peek_u8(k_packet_sheet_variant);
        recolour_p1_sheets();
        play_sfx(snd_menu, sfx_channel_11, 0);
        setup_look_done = 1;
        raise_select_human(p1_sheet_variant);
    }
    if (netplay_in_packet.peek_u8(k_packet_setup_colours_done) == 1 && on_colour_page(intro.page) &&
        menu_dialog_open_count(12) >= 1 && setup_colours_done == 0) {
        intro.page = 17;
        take_partner_colours(p1_colour_1, p1_colour_2, p1_colour_3, p1_colour_4);
        recolour_p1_sheets();
        play_sfx(snd_menu, sfx_channel_11, 0);
        setup_colours_done = 1;
        raise_devil_colours(p1_colour_1, p1_colour_2, p1_colour_3, p1_colour_4);
    }
    // The host's confirmed difficulty moves the client from page 28 to 29.
    if (netplay_in_packet.peek_u8(k_packet_difficulty_confirmed) == 1 && intro.page == 28 &&
        menu_dialog_open_count(13) >= 1) {
        intro.page = 29;
        play_sfx(snd_menu, sfx_channel_11, 0);
    }
}

}  // namespace

void raise_select_human(int sheet_variant) {
    // Only raises the flag, never clears it.
    if (sheet_variant == 2 && ach_select_human == 0) ach_select_human = 1;
}

void raise_devil_colours(int colour_1, int colour_2, int colour_3, int colour_4) {
    // Colours 2 and 3 must both be 6, and at least one of colours 1 and 4 must be 6.
    if (colour_2 == 6 && colour_3 == 6 && (colour_1 == 6 || colour_4 == 6) && ach_devil_colors == 0) {
        ach_devil_colors = 1;
    }
}

void edit_p1_colour_slot(const String& direction) {
    // Recolours after every call, even when the direction string changed nothing.
    edit_colour_slot({&p1_colour_1, &p1_colour_2, &p1_colour_3, &p1_colour_4}, p1_colour_cursor, direction);
    recolour_p1_sheets();
}

void edit_p2_colour_slot(const String& direction) {
    edit_colour_slot({&p2_colour_1, &p2_colour_2, &p2_colour_3, &p2_colour_4}, p2_colour_cursor, direction);
    recolour_p2_sheets();
}

void handle_character_screen() {
    if (player_count != 2 || !current_intro) return;
    c_Intro& intro = *current_intro;
    // Taken before this update's input, so a confirm later in the same call does not cancel an
    // edit made earlier in it.
    const bool choosing_look = on_look_page(intro.page) && setup_look_done_p2 == 0;
    const bool choosing_colours = on_colour_page(intro.page) && setup_colours_done_p2 == 0;

    if (p2_pressed(held_p2_key_up, held_p2_pad_up) && choosing_colours) edit_p2_colour_slot(u"up");
    if (p2_pressed(held_p2_key_down, held_p2_pad_down) && choosing_colours) edit_p2_colour_slot(u"down");

    if (p2_pressed(held_p2_key_right, held_p2_pad_right)) {
        if (choosing_look) {
            // With three looks, 2 goes to 0; with two looks, 1 goes to 0.
            p2_sheet_variant = (p2_sheet_variant + 1) % look_count();
            recolour_p2_sheets();
        }
        if (choosing_colours && p2_colour_cursor < 3) p2_colour_cursor += 1;
    }
    if (p2_pressed(held_p2_key_left, held_p2_pad_left)) {
        if (choosing_look) {
            p2_sheet_variant -= 1;
            recolour_p2_sheets();
        }
        if (choosing_colours && p2_colour_cursor > 0) p2_colour_cursor -= 1;
    }
    // This check runs on every page. Left from 0 gives look_count() − 1, which is 1 or 2.
    if (p2_sheet_variant < 0) {
        p2_sheet_variant = look_count() - 1;
        recolour_p2_sheets();
    }

    // The host ignores player 2's own confirm: online, player 2's choices come from the partner.
    const bool p2_confirms_here = netplay_active == 0 || netplay_role == 2;
    if (p2_confirms_here && p2_pressed(held_p2_key_pause, held_p2_pad_pause)) {
        if (on_look_page(intro.page) && menu_dialog_open_count(11) >= 1 && setup_look_done_p2 == 0) {
            confirm_p2_look();
        }
        if (on_colour_page(intro.page) && menu_dialog_open_count(12) >= 1 && setup_colours_done_p2 == 0) {
            confirm_p2_colours();
        }
    }

    // Runs after local input, so a packet confirm in this update finds the done flags already set
    // by any local confirm.
    if (netplay_active == 1 && netplay_role == 1) follow_partner_as_host(intro);
    if (netplay_active == 1 && netplay_role == 2) follow_host_as_client(intro);
}

}  // namespace zv
