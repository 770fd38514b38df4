#include "steam/netplay.h"

namespace zv {

NetplayFramePacket netplay_out_packet;
NetplayFramePacket netplay_in_packet;

uint8_t netplay_selected = 0;
uint8_t netplay_active = 0;
int netplay_role = 0;
int netplay_silence_frames = 0;
int partner_lock_frames = 0;
int saved_p2_input_device = 0;
uint8_t netplay_sound_count = 0;
uint8_t window_focused = 0;
uint8_t kind124_marker_seen = 0;
uint8_t menu_back_request = 0;
uint8_t partner_back_frames = 0;

CSteamID netplay_partner_id;
int send_cycle = 0;

void sync_netplay_frame() {
    // Filled by the online frame exchange pass.
}

void echo_host_sounds() {
    // Filled by the client sound echo pass.
}

void draw_host_sprite_list() {
    // Filled by the client sprite mirror pass.
}

}  // namespace zv
