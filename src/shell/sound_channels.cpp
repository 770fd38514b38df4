#include "shell/sound_channels.h"

#include "data/slots.h"
#include "data/world.h"
#include "data/settings.h"
#include "shell/shell_state.h"
#include "steam/netplay.h"

namespace zv {

uint8_t host_event_sound_code = 0;
uint8_t host_music_code = 0;
uint8_t echo_music_started_1 = 0, echo_music_started_2 = 0, echo_music_started_3 = 0, echo_music_started_4 = 0,
        echo_music_started_5 = 0, echo_music_started_6 = 0, echo_music_started_7 = 0;

namespace {

constexpr int k_role_host = 1;

// The sound-event id of each effect the host tells the client about, and the client's channel for
// it. The menu and ship sounds (other than ship 2 and 3) and the music tracks have none.
// A long sound is sent by its code, every other effect by its id.
constexpr bool by_code = true;
constexpr bool by_id = false;
const SoundEventRow k_sound_ids[] = {
    {&snd_dead, 1, 3, by_id},          {&snd_foot, 2, 5, by_id},          {&snd_powblow, 3, 7, by_id},
    {&snd_powerup, 4, 4, by_id},       {&snd_damage, 5, 0, by_id},        {&snd_explo, 6, 10, by_id},
    {&snd_explo_b, 7, 10, by_id},      {&snd_explo_c, 8, 10, by_id},      {&snd_explo_d, 9, 10, by_id},
    {&snd_explo2, 10, 1, by_id},       {&snd_explo3, 11, 2, by_id},       {&snd_explo4, 12, -1, by_code},
    {&snd_explo4b, 13, -1, by_code},   {&snd_explo5, 14, 2, by_id},       {&snd_splash, 15, 4, by_id},
    {&snd_short, 16, 9, by_id},        {&snd_glass, 17, 6, by_id},        {&snd_scream, 18, 7, by_id},
    {&snd_acidb, 19, 9, by_id},        {&snd_acidb2, 20, 8, by_id},       {&snd_flyjump, 21, 6, by_id},
    {&snd_orbs5, 22, 10, by_id},       {&snd_elect, 23, 8, by_id},        {&snd_elect2, 24, 9, by_id},
    {&snd_elect3, 25, -1, by_code},    {&snd_fatmut, 26, 6, by_id},       {&snd_wall, 27, 9, by_id},
    {&snd_damage2, 28, 0, by_id},      {&snd_shriek, 29, 10, by_id},      {&snd_shriek2, 30, 10, by_id},
    {&snd_shriek3, 31, 10, by_id},     {&snd_orbs2, 32, 7, by_id},        {&snd_orbs3, 33, 6, by_id},
    {&snd_orbs4, 34, 9, by_id},        {&snd_eyes, 35, -1, by_code},      {&snd_eyes2, 36, 9, by_id},
    {&snd_eyes3, 37, 6, by_id},        {&snd_eyes4, 38, 2, by_id},        {&snd_juice, 39, 8, by_id},
    {&snd_juice2, 40, 10, by_id},      {&snd_juice3, 41, 10, by_id},      {&snd_juice4, 42, 6, by_id},
    {&snd_supershot, 43, 7, by_id},    {&snd_explo8, 44, -1, by_code},    {&snd_embryo, 45, 6, by_id},
    {&snd_shot, 46, 12, by_id},        {&snd_mgun, 47, 12, by_id},        {&snd_spread, 48, 13, by_id},
    {&snd_fire, 49, 14, by_id},        {&snd_fire2, 50, 14, by_id},       {&snd_laser, 51, 15, by_id},
    {&snd_laser_alt1, 52, 20, by_id},  {&snd_laser_alt2, 53, 20, by_id},  {&snd_spread_alt1, 54, 18, by_id},
    {&snd_spread_alt2, 55, 18, by_id}, {&snd_fire_alt1, 56, 19, by_id},   {&snd_fire_alt2, 57, 19, by_id},
    {&snd_mgun_alt1, 58, 17, by_id},   {&snd_mgun_alt2, 59, 17, by_id},   {&snd_def_alt1, 60, 16, by_id},
    {&snd_def_alt2, 61, 16, by_id},    {&snd_explo6, 62, 2, by_id},       {&snd_explo7, 63, -1, by_code},
    {&snd_quake, 64, 8, by_id},        {&snd_attack, 65, 6, by_id},       {&snd_attack2, 66, 7, by_id},
    {&snd_attack3, 67, 6, by_id},      {&snd_stomp, 68, 10, by_id},       {&snd_ready, 69, 7, by_id},
    {&snd_shot2, 70, 8, by_id},        {&snd_web, 71, 9, by_id},          {&snd_acid, 72, 6, by_id},
    {&snd_worm, 73, -1, by_code},      {&snd_1up, 74, 11, by_id},         {&snd_acid2, 75, 7, by_id},
    {&snd_crawl, 76, 6, by_id},        {&snd_beam, 77, 6, by_id},         {&snd_blip, 78, 8, by_id},
    {&snd_worp, 79, 6, by_id},         {&snd_circle, 80, 9, by_id},       {&snd_orbs, 81, 8, by_id},
    {&snd_head, 82, 7, by_id},         {&snd_throw, 83, 8, by_id},        {&snd_crab, 84, 10, by_id},
    {&snd_bubble, 85, 8, by_id},       {&snd_bubble2, 86, 22, by_id},     {&snd_vomit, 87, 7, by_id},
    {&snd_throw2, 88, 6, by_id},       {&snd_blow, 89, 2, by_id},         {&snd_ship2, 90, -1, by_code},
    {&snd_ship3, 91, -1, by_code},
};

// The nine loud event sounds: the client plays them from this held code rather than from the id
// list, so that a lost packet does not lose them. The two ship sounds belong to area 7's ride.
const EventSoundCodeRow k_event_sound_codes[] = {
    {&snd_explo4, 1, 6, 0}, {&snd_explo4b, 2, 2, 0}, {&snd_explo7, 3, 9, 0}, {&snd_explo8, 4, 2, 0}, {&snd_eyes, 5, 10, 0},
    {&snd_worm, 6, 10, 0},  {&snd_elect3, 7, 7, 0},  {&snd_ship2, 8, 6, 7},  {&snd_ship3, 9, 6, 7},
};

// The boss, miniboss and stage-clear tracks the client starts from the host's music code. The two
// last-boss introductions hand over to their fight tracks on the client's own clock.
const MusicCodeRow k_music_codes[] = {
    {&music_boss_1, 1, true, nullptr, 0, 0},
    {&music_boss_2, 2, true, nullptr, 0, 0},
    {&music_miniboss, 3, true, nullptr, 0, 0},
    {&music_lastboss_intro, 4, false, &music_lastboss, 2444, 2932},
    {&music_lastboss_intro2, 5, false, &music_lastboss2, 141, 168},
    {&music_stageclear, 6, false, nullptr, 0, 0},
    {&music_lastboss_clear, 7, false, nullptr, 0, 0},
};

// The row whose number field equals `value`, or null.
template <class Row, size_t N>
const Row* row_with(const Row (&table)[N], int Row::*number, int value) {
    for (const Row& row : table)
        if (row.*number == value) return &row;
    return nullptr;
}

// Sounds are told apart by identity with the slots; a null sound is none of them.
template <class Row, size_t N>
int value_of(const Row (&table)[N], int Row::*value, const std::shared_ptr<c_Sound>& sound) {
    if (sound == nullptr) return 0;
    for (const Row& row : table)
        if (*row.slot == sound) return row.*value;
    return 0;
}

// The effect channels the group operations cover, in the order they act on them: 0 to 20, then
// 22. Channel 21 is the music's.
int* const k_effect_channels[] = {
    &sfx_channel_0,  &sfx_channel_1,  &sfx_channel_2,  &sfx_channel_3,  &sfx_channel_4,  &sfx_channel_5,
    &sfx_channel_6,  &sfx_channel_7,  &sfx_channel_8,  &sfx_channel_9,  &sfx_channel_10, &sfx_channel_11,
    &sfx_channel_12, &sfx_channel_13, &sfx_channel_14, &sfx_channel_15, &sfx_channel_16, &sfx_channel_17,
    &sfx_channel_18, &sfx_channel_19, &sfx_channel_20, &sfx_channel_22,
};

// The host notes the sound for the client: its id in this frame's list (at most 10; the rest are
// dropped), and the event and music codes, set whether or not the id fitted.
void record_for_client(const std::shared_ptr<c_Sound>& sound) {
    const int id = value_of(k_sound_ids, &SoundEventRow::id, sound);
    if (id > 0 && netplay_sound_count < k_packet_max_sounds) {
        netplay_out_packet.poke_u8(k_packet_sound_ids + netplay_sound_count, id);
        ++netplay_sound_count;
        netplay_out_packet.poke_u8(k_packet_sound_count, netplay_sound_count);
    }
    const int event_code = value_of(k_event_sound_codes, &EventSoundCodeRow::code, sound);
    if (event_code > 0) host_event_sound_code = static_cast<uint8_t>(event_code);
    const int music_code = value_of(k_music_codes, &MusicCodeRow::code, sound);
    if (music_code > 0) host_music_code = static_cast<uint8_t>(music_code);
}

}  // namespace

SoundStartWatcher sound_start_watcher = nullptr;

std::span<const SoundEventRow> sound_event_rows() { return k_sound_ids; }
std::span<const EventSoundCodeRow> event_sound_code_rows() { return k_event_sound_codes; }
std::span<const MusicCodeRow> music_code_rows() { return k_music_codes; }
const SoundEventRow* sound_event_row(int id) { return row_with(k_sound_ids, &SoundEventRow::id, id); }
const EventSoundCodeRow* event_sound_code_row(int code) {
    return row_with(k_event_sound_codes, &EventSoundCodeRow::code, code);
}
const MusicCodeRow* music_code_row(int code) { return row_with(k_music_codes, &MusicCodeRow::code, code); }

int play_sfx(const std::shared_ptr<c_Sound>& sound, int channel, int flags) {
    if (sound_start_watcher != nullptr) sound_start_watcher(sound, channel);
    if ((steam_running == 1 && netplay_role == k_role_host) || host_fill_watch == 1) record_for_client(sound);
    // A slot whose file did not decode holds no sample, and an empty slot no sound: both stay
    // silent.
    if (sound != nullptr && sound->sample != nullptr) fw_play_sound(sound->sample, channel, flags);
    return 0;
}

int control_sound_channels(const String& command) {
    void (*operation)(int) = nullptr;
    if (command == u"paused") {
        operation = fw_pause_channel;
    } else if (command == u"resume") {
        operation = fw_resume_channel;
    } else if (command == u"stop") {
        operation = fw_stop_channel;
    } else {
        return 0;
    }
    for (int* channel : k_effect_channels) operation(*channel);
    return 0;
}

int apply_sfx_volume() {
    // Full effects volume plays at 0.8 of a channel's gain.
    const float volume = sfx_volume / 100.0f * 0.8f;
    for (int* channel : k_effect_channels) {
        if (channel == &sfx_channel_22) {
            fw_set_channel_volume(*channel, volume * channel22_fade);
        } else {
            fw_set_channel_volume(*channel, volume);
        }
    }
    return 0;
}

}  // namespace zv
