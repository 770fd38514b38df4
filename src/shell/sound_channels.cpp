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

// The sound-event id of each effect the host tells the client about. The menu and ship sounds
// (other than ship 2 and 3) and the music tracks have none.
struct SoundId {
    std::shared_ptr<c_Sound>* slot;
    int id;
};
const SoundId k_sound_ids[] = {
    {&snd_dead, 1},         {&snd_foot, 2},         {&snd_powblow, 3},      {&snd_powerup, 4},
    {&snd_damage, 5},       {&snd_explo, 6},        {&snd_explo_b, 7},      {&snd_explo_c, 8},
    {&snd_explo_d, 9},      {&snd_explo2, 10},      {&snd_explo3, 11},      {&snd_explo4, 12},
    {&snd_explo4b, 13},     {&snd_explo5, 14},      {&snd_splash, 15},      {&snd_short, 16},
    {&snd_glass, 17},       {&snd_scream, 18},      {&snd_acidb, 19},       {&snd_acidb2, 20},
    {&snd_flyjump, 21},     {&snd_orbs5, 22},       {&snd_elect, 23},       {&snd_elect2, 24},
    {&snd_elect3, 25},      {&snd_fatmut, 26},      {&snd_wall, 27},        {&snd_damage2, 28},
    {&snd_shriek, 29},      {&snd_shriek2, 30},     {&snd_shriek3, 31},     {&snd_orbs2, 32},
    {&snd_orbs3, 33},       {&snd_orbs4, 34},       {&snd_eyes, 35},        {&snd_eyes2, 36},
    {&snd_eyes3, 37},       {&snd_eyes4, 38},       {&snd_juice, 39},       {&snd_juice2, 40},
    {&snd_juice3, 41},      {&snd_juice4, 42},      {&snd_supershot, 43},   {&snd_explo8, 44},
    {&snd_embryo, 45},      {&snd_shot, 46},        {&snd_mgun, 47},        {&snd_spread, 48},
    {&snd_fire, 49},        {&snd_fire2, 50},       {&snd_laser, 51},       {&snd_laser_alt1, 52},
    {&snd_laser_alt2, 53},  {&snd_spread_alt1, 54}, {&snd_spread_alt2, 55}, {&snd_fire_alt1, 56},
    {&snd_fire_alt2, 57},   {&snd_mgun_alt1, 58},   {&snd_mgun_alt2, 59},   {&snd_def_alt1, 60},
    {&snd_def_alt2, 61},    {&snd_explo6, 62},      {&snd_explo7, 63},      {&snd_quake, 64},
    {&snd_attack, 65},      {&snd_attack2, 66},     {&snd_attack3, 67},     {&snd_stomp, 68},
    {&snd_ready, 69},       {&snd_shot2, 70},       {&snd_web, 71},         {&snd_acid, 72},
    {&snd_worm, 73},        {&snd_1up, 74},         {&snd_acid2, 75},       {&snd_crawl, 76},
    {&snd_beam, 77},        {&snd_blip, 78},        {&snd_worp, 79},        {&snd_circle, 80},
    {&snd_orbs, 81},        {&snd_head, 82},        {&snd_throw, 83},       {&snd_crab, 84},
    {&snd_bubble, 85},      {&snd_bubble2, 86},     {&snd_vomit, 87},       {&snd_throw2, 88},
    {&snd_blow, 89},        {&snd_ship2, 90},       {&snd_ship3, 91},
};

// The nine loud event sounds: the client plays them from this held code rather than from the id
// list, so that a lost packet does not lose them.
struct SoundCode {
    std::shared_ptr<c_Sound>* slot;
    int code;
};
const SoundCode k_event_sound_codes[] = {
    {&snd_explo4, 1}, {&snd_explo4b, 2}, {&snd_explo7, 3}, {&snd_explo8, 4}, {&snd_eyes, 5},
    {&snd_worm, 6},   {&snd_elect3, 7},  {&snd_ship2, 8},  {&snd_ship3, 9},
};

// The boss, miniboss and stage-clear tracks the client starts from the host's music code.
const SoundCode k_music_codes[] = {
    {&music_boss_1, 1},         {&music_boss_2, 2},          {&music_miniboss, 3},        {&music_lastboss_intro, 4},
    {&music_lastboss_intro2, 5}, {&music_stageclear, 6}, {&music_lastboss_clear, 7},
};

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
    const int id = value_of(k_sound_ids, &SoundId::id, sound);
    if (id > 0 && netplay_sound_count < k_packet_max_sounds) {
        netplay_out_packet.poke_u8(k_packet_sound_ids + netplay_sound_count, id);
        ++netplay_sound_count;
        netplay_out_packet.poke_u8(k_packet_sound_count, netplay_sound_count);
    }
    const int event_code = value_of(k_event_sound_codes, &SoundCode::code, sound);
    if (event_code > 0) host_event_sound_code = static_cast<uint8_t>(event_code);
    const int music_code = value_of(k_music_codes, &SoundCode::code, sound);
    if (music_code > 0) host_music_code = static_cast<uint8_t>(music_code);
}

}  // namespace

SoundStartWatcher sound_start_watcher = nullptr;

int play_sfx(const std::shared_ptr<c_Sound>& sound, int channel, int flags) {
    if (sound_start_watcher != nullptr) sound_start_watcher(sound, channel);
    if (steam_running == 1 && netplay_role == k_role_host) record_for_client(sound);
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
