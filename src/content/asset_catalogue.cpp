// The asset catalogue's data: the pack's entry list, the rows of asset_catalogue.def, and what
// is worked out from them once, at compile time.

#include "content/asset_catalogue.h"

#include "platform/image.h"

#include <algorithm>
#include <string_view>

namespace zv {

namespace {

// ---- The pack's entries in pack order: file name and size in bytes ---------------------------
// The step and loader of each entry are not written here: they are those of the loader call
// whose rows read it (asset_catalogue.def).

struct EntryListItem {
    // Compared by characters against each row's file, so it must be spelled exactly as the .def
    // writes it.
    const char* name;
    // Bytes; the sum of every size is checked against pack_total_size below, so changing one size
    // means changing that total too.
    int size;
};

// Order matters: resolve_rows walks this list with one cursor and stops the compilation when a
// row's file is not the entry at that cursor. Entries must therefore follow the order in which the
// rows first read each file. The step comments here are not checked; each entry's step and loader
// are set by make_pack_entries from the call rows.
constexpr EntryListItem entry_list[] = {
    // step 1, load_player_art
    {"loading.png", 3007}, {"loading2.png", 3854}, {"player_atlas_v1.png", 39819},
    {"player_atlas_v2.png", 46237}, {"player_atlas_v3.png", 47527},
    {"player_up_atlas_v1.png", 16485}, {"player_up_atlas_v2.png", 20985},
    {"player_up_atlas_v3.png", 22115}, {"life.png", 4140}, {"player_effects.png", 42451},
    {"splash.png", 7930}, {"splash2.png", 2998}, {"gun_spark.png", 6661}, {"gun_spark2.png", 7493},
    {"laser_spark.png", 4338}, {"def_shot.png", 3349}, {"explosion4.png", 4276},
    {"f_spark.png", 5194}, {"f_spark2.png", 5172}, {"f_spark3.png", 7855}, {"e_shot.png", 4330},
    {"l_spark2.png", 13840}, {"a_shot.png", 4734}, {"a_shot2.png", 2943}, {"a_shot2b.png", 2950},
    {"a_shot2c.png", 3150}, {"a_spark2.png", 5810}, {"a_spark3.png", 5710}, {"a_spark4.png", 9061},
    {"s_shot.png", 3277}, {"s_shot2.png", 3468}, {"s_spark.png", 4525}, {"s_spark2.png", 5981},
    {"s_spark3.png", 7590}, {"s_spark4.png", 12750}, {"s_spark5.png", 4060}, {"bonus_c.png", 4279},
    // step 1, load_interface_art
    {"enemy_atlas1.png", 73704}, {"inter_atlas.png", 54475}, {"logo.png", 6292},
    {"mekanox.png", 17651}, {"spark.png", 3995}, {"spark2.png", 5469}, {"quillfen.png", 4299},
    {"logo2b.png", 7610}, {"logo5.png", 4248}, {"logo7.png", 3744}, {"letters1.png", 4161},
    {"letters2.png", 4385}, {"letters3.png", 4284}, {"letters5.png", 4205}, {"letters6.png", 3565},
    {"letters7.png", 3965}, {"buttons.png", 5263}, {"buttons4.png", 7251}, {"buttons6.png", 3475},
    {"buttons7.png", 9210}, {"buttons8.png", 5981}, {"buttons9.png", 3736},
    {"buttons10.png", 11913}, {"buttons11.png", 2877}, {"buttons12.png", 3260},
    {"buttons13.png", 4911}, {"credits.png", 6683}, {"credits2.png", 3988}, {"mess.png", 5105},
    {"mess4.png", 3800}, {"mess5.png", 3317}, {"mess9.png", 5185}, {"mess10.png", 3027},
    {"mess11.png", 6716}, {"mess12.png", 3077}, {"mess15.png", 4139}, {"mess16.png", 8097},
    {"mess17.png", 4180}, {"status.png", 6355}, {"status2.png", 3237}, {"status4.png", 3911},
    {"status5.png", 3140}, {"cheats2.png", 3268}, {"colors_3.png", 3028}, {"colors_4.png", 3024},
    {"sound_names.png", 10328}, {"symbols.png", 4978}, {"rus_symbols.png", 4435},
    {"netplay_atlas.png", 14331}, {"netplay_mess.png", 3897}, {"slot_atlas.png", 16278},
    {"slot_atlas2.png", 10415},
    // step 2, load_screen_art
    {"lock.png", 3459}, {"gamov2.png", 4206}, {"gamov3.png", 5502}, {"gamov4.png", 5686},
    {"gamov5.png", 5739}, {"gamov6.png", 5594}, {"ed_gamov5.png", 5290}, {"ed_gamov6.png", 5548},
    {"pause_1.png", 7974}, {"pause_3.png", 3723}, {"cheats.png", 4527}, {"level_comp.png", 4312},
    {"ed_atlas.png", 64070}, {"ed_sun.png", 3191}, {"ed_clouds3.png", 6751},
    {"ed_water.png", 3258}, {"ed_water2.png", 3759}, {"ed_island.png", 8381},
    {"ed_tower2.png", 17943}, {"ed_tower3.png", 4501}, {"ed_credits.png", 4881},
    {"ed_credits2.png", 3678}, {"ed_planet3.png", 7761}, {"ed_letters.png", 3564},
    {"ed_ship3.png", 24467},
    // step 3, load_enemy_art
    {"enemy_atlas2.png", 201369}, {"en_fruit2.png", 3671}, {"en_fruit3.png", 7320},
    {"en_crawler.png", 7984}, {"en_crawler2.png", 7866}, {"en_jumper.png", 9677},
    {"en_jumper4.png", 3608}, {"en_bat.png", 7886}, {"en_bat2.png", 3850}, {"en_mouth.png", 6887},
    {"en_snake.png", 4528}, {"en_eggs2.png", 3681}, {"en_eggs4.png", 3653},
    {"en_eggs7.png", 15301}, {"en_wormey.png", 4038}, {"en_wormey5.png", 22127},
    {"parasite_atlas.png", 52498}, {"en_parasite15.png", 10093}, {"en_leech2.png", 4253},
    {"en_legs.png", 20907}, {"en_legs2.png", 20288}, {"en_biogun.png", 16754},
    {"en_horm.png", 4728}, {"en_bulava.png", 5515}, {"en_mine.png", 5694},
    {"en_smutant.png", 30029}, {"en_fat.png", 16583}, {"en_vomiter3.png", 3337},
    {"en_bubble4.png", 3768}, {"en_bubble5.png", 3815}, {"en_bubble6.png", 3878},
    {"en_eyewall2.png", 9020}, {"en_worb3.png", 4939}, {"en_humanparts.png", 14205},
    {"en_body.png", 5300}, {"en_breather.png", 18467}, {"en_breathershot.png", 5232},
    {"en_grower2.png", 7356}, {"en_grower6.png", 7047}, {"en_grower7.png", 4721},
    {"en_stones.png", 3539},
    // step 4, load_boss_art
    {"en_boss1.png", 34171}, {"en_boss1b.png", 6576}, {"en_boss1c.png", 8230},
    {"en_boss2_atlas.png", 59924}, {"en_boss2_dam.png", 97717}, {"en_boss2b_dam.png", 13542},
    {"en_boss2c_dam.png", 13703}, {"en_boss2d_dam.png", 15818}, {"en_boss2e_dam.png", 16059},
    {"en_boss34_atlas.png", 158021}, {"en_boss3.png", 66755}, {"en_boss3b.png", 23056},
    {"en_boss3c.png", 39763}, {"en_boss3d.png", 67040}, {"en_boss3f.png", 66975},
    {"en_boss3g.png", 22302}, {"en_boss3h.png", 39344}, {"en_boss3i.png", 65266},
    {"en_boss4q.png", 8372}, {"en_boss5b.png", 8059}, {"en_boss5c.png", 5398},
    {"en_boss5d.png", 19824}, {"en_boss6b.png", 4992}, {"en_boss6e.png", 4089},
    {"en_boss6g.png", 5022}, {"en_boss6h.png", 5651}, {"en_boss6i.png", 5562},
    {"en_boss6o.png", 6185}, {"en_boss7_atlas.png", 50599}, {"en_boss7a.png", 68802},
    {"en_boss7a2.png", 18426}, {"en_boss7b.png", 40129}, {"en_boss7o.png", 4473},
    {"en_boss7exp.png", 4510}, {"en_boss7glow.png", 30211}, {"en_boss7glow2.png", 12717},
    {"en_boss9_atlas.png", 145672}, {"en_boss8.png", 15689}, {"en_boss8g.png", 7176},
    {"en_boss8h.png", 7162}, {"en_boss8i.png", 7782}, {"en_boss8j.png", 7940},
    {"en_boss8l.png", 7920}, {"en_boss8m.png", 7967}, {"en_boss8n.png", 3011},
    {"en_boss8o.png", 13554}, {"en_boss8q.png", 25546}, {"en_boss8r.png", 3769},
    {"en_boss8t.png", 3791}, {"en_boss8v.png", 14737}, {"en_boss8w.png", 32174},
    {"en_boss8x.png", 8288}, {"en_boss8y.png", 9486}, {"en_boss8z.png", 4110},
    {"en_boss9b.png", 18247}, {"en_boss9c.png", 6796}, {"en_boss9e.png", 6257},
    {"en_boss9f.png", 13363}, {"en_boss9g.png", 10846}, {"en_boss9h.png", 12075},
    {"en_boss9i.png", 6427}, {"en_boss9k.png", 14242}, {"en_boss9l.png", 14986},
    {"en_boss9m.png", 13093}, {"en_boss9n.png", 10866}, {"en_boss9o.png", 11020},
    {"en_boss9p.png", 7866}, {"en_boss9r.png", 5338}, {"en_boss9w.png", 7006},
    {"en_boss9b1.png", 4152}, {"en_boss9f1.png", 8862}, {"en_boss9i1.png", 6212},
    {"en_boss9k1.png", 3439}, {"en_boss9aa.png", 9083}, {"en_boss10.png", 3688},
    {"en_boss10f.png", 3729}, {"en_boss10g.png", 3686}, {"en_boss10h.png", 3814},
    {"en_boss10i.png", 3846}, {"en_boss10j.png", 14719}, {"en_boss10k.png", 31083},
    {"en_boss10l.png", 26594}, {"en_boss10m.png", 6357}, {"en_boss10o.png", 7087},
    {"en_boss10q.png", 4189},
    // step 5, load_area1_art
    {"level_1_atlas.png", 52905}, {"a_ob21.png", 3257}, {"a_ob22.png", 5418}, {"a_ob23.png", 3241},
    {"a_ob26.png", 3121},
    // step 6, load_area2_art
    {"level_2_atlas.png", 80341}, {"b_ob21.png", 4506}, {"b_ob24.png", 7227},
    // step 7, load_area3_art
    {"level_3_atlas.png", 42957}, {"c_ob14.png", 5496}, {"c_ob15.png", 4403}, {"c_ob16.png", 4419},
    {"c_ob24.png", 6231},
    // step 8, load_area4_art
    {"level_4_atlas.png", 72202},
    // step 9, load_area5_art
    {"level_5_atlas.png", 70471}, {"e_ob1.png", 4917},
    // step 10, load_area6_art
    {"level_6_atlas.png", 69564}, {"f_ob3.png", 2976}, {"f_ob4.png", 7386},
    // step 11, load_area7_art
    {"level_7_atlas.png", 219268}, {"h_ob25.png", 7364}, {"h_ob33.png", 9147},
    {"h_ob50.png", 2949}, {"h_ob51.png", 2988}, {"h_ob52.png", 3008}, {"h_ob55.png", 9285},
    {"h_ob56.png", 3347}, {"h_ob67.png", 5541},
    // step 12, load_sound_batch 0
    {"snd_dead.ogg", 17765}, {"snd_foot.ogg", 6468}, {"snd_powblow.ogg", 14303},
    {"snd_powerup.ogg", 11920},
    // step 13, load_sound_batch 1
    {"snd_damage.ogg", 7019}, {"snd_explo.ogg", 10878}, {"snd_explo_b.ogg", 11742},
    {"snd_explo_c.ogg", 11288},
    // step 14, load_sound_batch 2
    {"snd_explo_d.ogg", 12850}, {"snd_explo2.ogg", 13133}, {"snd_explo3.ogg", 17112},
    {"snd_explo4.ogg", 46604},
    // step 15, load_sound_batch 3
    {"snd_explo4b.ogg", 36763}, {"snd_explo5.ogg", 8707}, {"snd_splash.ogg", 13668},
    {"snd_short.ogg", 7078},
    // step 16, load_sound_batch 4
    {"snd_glass.ogg", 15820}, {"snd_scream.ogg", 26320}, {"snd_acidb.ogg", 17687},
    {"snd_acidb2.ogg", 16291},
    // step 17, load_sound_batch 5
    {"snd_flyjump.ogg", 15789}, {"snd_orbs5.ogg", 7110}, {"snd_elect.ogg", 23317},
    {"snd_elect2.ogg", 17998},
    // step 18, load_sound_batch 6
    {"snd_elect3.ogg", 28677}, {"snd_fatmut.ogg", 26035}, {"snd_wall.ogg", 22992},
    {"snd_damage2.ogg", 6673},
    // step 19, load_sound_batch 7
    {"snd_shriek.ogg", 30997}, {"snd_shriek2.ogg", 25621}, {"snd_shriek3.ogg", 26874},
    {"snd_orbs2.ogg", 7830},
    // step 20, load_sound_batch 8
    {"snd_orbs3.ogg", 10225}, {"snd_orbs4.ogg", 16075}, {"snd_eyes.ogg", 79326},
    {"snd_eyes2.ogg", 8380},
    // step 21, load_sound_batch 9
    {"snd_eyes3.ogg", 23315}, {"snd_eyes4.ogg", 11175}, {"snd_juice.ogg", 17591},
    {"snd_juice2.ogg", 98556},
    // step 22, load_sound_batch 10
    {"snd_juice3.ogg", 27836}, {"snd_juice4.ogg", 21189}, {"snd_supershot.ogg", 45490},
    {"snd_explo8.ogg", 45830}, {"snd_embryo.ogg", 16901},
    // step 23, load_sound_batch 11
    {"snd_shot.ogg", 14204}, {"snd_mgun.ogg", 14340}, {"snd_spread.ogg", 10467},
    {"snd_fire.ogg", 10483},
    // step 24, load_sound_batch 12
    {"snd_fire2.ogg", 22152}, {"snd_laser.ogg", 13352}, {"snd_laser_alt1.ogg", 12810},
    {"snd_laser_alt2.ogg", 15156},
    // step 25, load_sound_batch 13
    {"snd_spread_alt1.ogg", 12778}, {"snd_spread_alt2.ogg", 17253}, {"snd_fire_alt1.ogg", 16237},
    {"snd_fire_alt2.ogg", 21679},
    // step 26, load_sound_batch 14
    {"snd_mgun_alt1.ogg", 9957}, {"snd_mgun_alt2.ogg", 16659}, {"snd_def_alt1.ogg", 12452},
    {"snd_def_alt2.ogg", 14205},
    // step 27, load_sound_batch 15
    {"snd_explo6.ogg", 11652}, {"snd_explo7.ogg", 43843}, {"snd_quake.ogg", 11387},
    {"snd_attack.ogg", 15594},
    // step 28, load_sound_batch 16
    {"snd_attack2.ogg", 12570}, {"snd_attack3.ogg", 9791}, {"snd_stomp.ogg", 17283},
    {"snd_ready.ogg", 18556},
    // step 29, load_sound_batch 17
    {"snd_shot2.ogg", 11624}, {"snd_web.ogg", 10042}, {"snd_acid.ogg", 14851},
    {"snd_worm.ogg", 45077},
    // step 30, load_sound_batch 18
    {"snd_1up.ogg", 16198}, {"snd_acid2.ogg", 25463}, {"snd_crawl.ogg", 7850},
    {"snd_beam.ogg", 54861},
    // step 31, load_sound_batch 19
    {"snd_blip.ogg", 6214}, {"snd_worp.ogg", 33651}, {"snd_circle.ogg", 14451},
    {"snd_orbs.ogg", 15200},
    // step 32, load_sound_batch 20
    {"snd_head.ogg", 12767}, {"snd_throw.ogg", 11633}, {"snd_crab.ogg", 28360},
    {"snd_bubble.ogg", 7044},
    // step 33, load_sound_batch 21
    {"snd_bubble2.ogg", 84286}, {"snd_vomit.ogg", 12684}, {"snd_throw2.ogg", 7655},
    {"snd_blow.ogg", 17197},
    // step 34, load_sound_batch 22
    {"snd_menu.ogg", 18140}, {"snd_menu2.ogg", 13347}, {"snd_ship.ogg", 44737},
    {"snd_ship2.ogg", 127246},
    // step 35, load_sound_batch 23
    {"snd_ship3.ogg", 114439}, {"snd_ship5.ogg", 134758}, {"snd_ship5b.ogg", 114554},
    // step 36, load_music_track 0
    {"area-1.ogg", 4361313},
    // step 37, load_music_track 1
    {"area-2.ogg", 2008285},
    // step 38, load_music_track 2
    {"area-3.ogg", 1363280},
    // step 39, load_music_track 3
    {"area-4.ogg", 3058643},
    // step 40, load_music_track 4
    {"area-5.ogg", 5961789},
    // step 41, load_music_track 5
    {"area-6_intro.ogg", 491418}, {"area-6.ogg", 4396244},
    // step 42, load_music_track 6
    {"area-7.ogg", 6810358},
    // step 43, load_music_track 7
    {"boss-1.ogg", 3450146},
    // step 44, load_music_track 8
    {"boss-2.ogg", 2185141},
    // step 45, load_music_track 9
    {"miniboss.ogg", 2617804},
    // step 46, load_music_track 10
    {"lastboss.ogg", 3958606}, {"lastboss_intro.ogg", 1546501},
    // step 47, load_music_track 11
    {"lastboss2.ogg", 1950778}, {"lastboss_intro2.ogg", 86421},
    // step 48, load_music_track 12
    {"stageclear.ogg", 158325}, {"lastboss_clear.ogg", 258052}, {"gameover.ogg", 162754},
    // step 49, load_music_track 13
    {"title.ogg", 1851604}, {"title_intro.ogg", 387910},
    // step 50, load_music_track 14
    {"ending.ogg", 3444400},
    // step 51, load_music_track 15
    {"ending2.ogg", 4891399},
};

// Catches an entry added or removed without changing pack_entry_count; make_pack_entries and
// find_entry loop to that count, not to this list's length.
static_assert(std::size(entry_list) == pack_entry_count);

// Summed as long long, the type of pack_total_size; it runs only at compile time, inside the
// static_assert below.
constexpr long long entry_list_total() {
    long long total = 0;
    for (const EntryListItem& item : entry_list) total += item.size;
    return total;
}
// A size mistyped on any one entry fails here even when the entry count still matches.
static_assert(entry_list_total() == pack_total_size, "the pack's entries must add up to its size");

// ---- The catalogue's rows as written -----------------------------------------------------------

constexpr AssetRow written_rows[] = {
#define NO_HANDLE .handle = Handle::none
#define CENTRE .handle = Handle::centre
#define HANDLE(hx, hy) .handle = Handle::at, .handle_x = (hx), .handle_y = (hy)
#define ZV_CALL(loader, step_, arg_) {.op = AssetOp::call, .name = loader, .step = step_, .arg = arg_},
#define ZV_SKIP(file_) {.op = AssetOp::skip, .file = file_},
#define ZV_WHOLE(slot, file_, w_, h_, handle_) \
    {.op = AssetOp::whole, .name = #slot, .file = file_, .w = w_, .h = h_, handle_},
#define ZV_CELLS(slot, file_, w_, h_, n, handle_) \
    {.op = AssetOp::cells, .name = #slot, .file = file_, .w = w_, .h = h_, .frames = n, handle_},
#define ZV_PIXELS(array, file_, x_, y_, w_, h_, shown_in) \
    {.op = AssetOp::pixels, .name = #array, .file = file_, .source = #shown_in, \
     .x = x_, .y = y_, .w = w_, .h = h_},
#define ZV_GRAB(slot, atlas, x_, y_, w_, h_, n, handle_) \
    {.op = AssetOp::grab, .name = #slot, .source = #atlas, \
     .x = x_, .y = y_, .w = w_, .h = h_, .frames = n, handle_},
#define ZV_SURFACE(slot, w_, h_, fill_) \
    {.op = AssetOp::surface, .name = #slot, .w = w_, .h = h_, .fill = fill_},
#define ZV_SOUND(slot, file_) {.op = AssetOp::sound, .name = #slot, .file = file_},
#define ZV_MUSIC(slot, file_) {.op = AssetOp::music, .name = #slot, .file = file_},
#define ZV_FIELD_WHOLE(slot, file_, w_, h_) \
    {.op = AssetOp::whole, .name = #slot, .file = file_, .w = w_, .h = h_, .in_c_base = true},
#define ZV_FIELD_GRAB(slot, atlas, x_, y_, w_, h_, n) \
    {.op = AssetOp::grab, .name = #slot, .source = #atlas, \
     .x = x_, .y = y_, .w = w_, .h = h_, .frames = n, .in_c_base = true},
#include "content/asset_catalogue.def"
#undef NO_HANDLE
#undef CENTRE
#undef HANDLE
#include "content/asset_catalogue_end.h"
};

// Known at compile time, so resolve_rows and resolved_rows can be std::arrays of exactly this
// length.
constexpr std::size_t row_count = std::size(written_rows);

// Compares characters, not pointers, since the same name written in two rows may be two separate
// arrays. Both pointers must be non-null; callers pass only names or files that the rows they test
// always carry.
constexpr bool same(const char* a, const char* b) {
    return std::string_view(a) == std::string_view(b);
}

// The slot a grab cuts from is the nearest earlier atlas or run-time image of that name; the
// image a pixel array is shown in may come later (the life icons' images are made in step 2).
constexpr int find_source(const std::array<AssetRow, row_count>& rows, const char* name,
                          std::size_t before, bool earlier_only) {
    // For a grab the search ends before row `before`, so only slots made earlier count; for pixels
    // it covers the whole table, letting the source be a surface made in a later step.
    const std::size_t end = earlier_only ? before : rows.size();
    // Walks back from end - 1 to 0 so the nearest earlier match wins when two rows share a name;
    // with end == 0 the loop body never runs.
    for (std::size_t j = end; j-- > 0;) {
        const AssetRow& r = rows[j];
        // Only whole and surface rows can be sources; a cells or grab row of the same name is
        // passed over.
        if ((r.op == AssetOp::whole || r.op == AssetOp::surface) && same(r.name, name)) {
            return static_cast<int>(j);
        }
    }
    // -1 makes resolve_rows stop the compilation with "unknown source image".
    return -1;
}

// Works out, once, which entry every row reads, which rows extract and delete their file, the
// call each row belongs to and the slot each grab cuts from. A row out of pack order, a file the
// pack lacks or a grab from an unknown atlas stops the compilation here.
constexpr std::array<AssetRow, row_count> resolve_rows() {
    // A mutable copy, because the worked-out fields (call, entry, source_row, extracts, deletes)
    // are filled in place; written_rows keeps only what the .def wrote.
    std::array<AssetRow, row_count> rows{};
    for (std::size_t i = 0; i < row_count; ++i) rows[i] = written_rows[i];

    // Cursor into entry_list: the pack is read strictly in order, so each newly read file must be
    // the entry at this cursor.
    int next_entry = 0;
    bool boot_started = false;
    // Index of the latest call row; -1 until the first call is met.
    int call = -1;
    for (std::size_t i = 0; i < row_count; ++i) {
        AssetRow& r = rows[i];
        if (r.op == AssetOp::call) {
            call = static_cast<int>(i);
            // The create operation reads the pack's first entries and closes it; the boot opens
            // it again at its start.
            if (r.step >= 1 && !boot_started) {
                boot_started = true;
                next_entry = 0;
            }
            continue;
        }
        // A throw reached in constant evaluation makes resolved_rows not a constant, so the build
        // fails and shows this text.
        if (call < 0) throw "asset catalogue: a row before the first call";
        r.call = call;
        if (r.file != nullptr) {
            const AssetRow& prev = rows[i - 1];
            // The previous row read the same file in the same call, so this row reuses its entry
            // and the cursor does not move. For example, "life.png" loaded as pixels and then
            // whole takes one entry. The same file in another call, or after a different file,
            // counts as a new read.
            if (prev.file != nullptr && prev.call == call && same(prev.file, r.file)) {
                r.entry = prev.entry;  // a further load of the file just extracted
            } else {
                // The bound test comes first, so entry_list is never indexed past its end when the
                // rows name more files than the pack holds.
                if (next_entry >= pack_entry_count || !same(entry_list[next_entry].name, r.file)) {
                    throw "asset catalogue: a file out of pack order";
                }
                r.entry = next_entry++;
                // Only the first row of a run of one file extracts; the run's later rows keep
                // false.
                r.extracts = true;
            }
        }
        if (r.source != nullptr) {
            // A grab searches only earlier rows; a pixels row searches every row (see
            // find_source).
            r.source_row = find_source(rows, r.source, i, r.op == AssetOp::grab);
            if (r.source_row < 0) throw "asset catalogue: unknown source image";
        }
    }
    // After the reset, the boot's reads must reach the pack's end exactly. An entry left unread at
    // the end fails here.
    if (next_entry != pack_entry_count) throw "asset catalogue: the boot does not read every entry";

    // A second pass, because whether a row is the last of its run depends on the row after it,
    // which the first pass had not yet filled.
    for (std::size_t i = 0; i < row_count; ++i) {
        if (rows[i].entry < 0) continue;
        // A row deletes unless the very next row continues its run: same entry, not extracting.
        // For example, row A extracts entry 5 and row B reads entry 5 without extracting: A keeps
        // the file and B deletes it. A following call row has entry -1, so a run never crosses
        // calls.
        const bool next_loads_same = i + 1 < row_count && rows[i + 1].entry == rows[i].entry &&
                                     !rows[i + 1].extracts;
        rows[i].deletes = !next_loads_same;
    }
    return rows;
}

// Evaluated once, at compile time; any throw in resolve_rows becomes a build error here.
constexpr std::array<AssetRow, row_count> resolved_rows = resolve_rows();

constexpr std::array<PackEntry, pack_entry_count> make_pack_entries() {
    std::array<PackEntry, pack_entry_count> entries{};
    for (int i = 0; i < pack_entry_count; ++i) {
        // Starts with step 0 and no loader; the loop below fills both from the rows that extract
        // the entry.
        entries[i] = PackEntry{entry_list[i].name, entry_list[i].size, 0, nullptr};
    }
    for (const AssetRow& r : resolved_rows) {
        // Only extracting rows mark a read of the pack; a run's later rows share the same entry.
        if (!r.extracts) continue;
        const AssetRow& call = resolved_rows[r.call];
        // Reads of the create operation (step 0) are passed over, so an entry it reads early keeps
        // the step and loader of the boot call that reads it again.
        if (call.step < 1) continue;  // the create operation's early reads
        entries[r.entry].step = call.step;
        entries[r.entry].loader = call.name;
    }
    for (const PackEntry& e : entries) {
        // Every entry needs a boot loader. With the cursor checks in resolve_rows, this holds when
        // the boot reads the whole pack in order.
        if (e.loader == nullptr) throw "asset catalogue: an entry no boot call reads";
    }
    return entries;
}

// Counts the call rows so that the boot call table can be a std::array sized at compile time.
constexpr std::size_t count_calls() {
    std::size_t n = 0;
    for (const AssetRow& r : resolved_rows) n += r.op == AssetOp::call ? 1 : 0;
    return n;
}

constexpr std::array<BootCall, count_calls()> make_boot_calls() {
    std::array<BootCall, count_calls()> calls{};
    std::size_t c = 0;
    for (std::size_t i = 0; i < row_count; ++i) {
        if (resolved_rows[i].op != AssetOp::call) continue;
        // `end` stops at the next call row or at the table's end; the call's work is the rows
        // strictly between the call row and `end`.
        std::size_t end = i + 1;
        while (end < row_count && resolved_rows[end].op != AssetOp::call) ++end;
        const AssetRow& r = resolved_rows[i];
        // Example: a call at row 10 with the next call at row 14 gives a span starting at row 11
        // of length 14 - 10 - 1 = 3.
        calls[c++] = BootCall{r.name, r.step, r.arg, static_cast<int>(i),
                              std::span<const AssetRow>(resolved_rows.data() + i + 1, end - i - 1)};
    }
    return calls;
}

// Built at compile time; its spans point into resolved_rows, an array with static storage, so they
// stay valid for the program's whole run.
constexpr std::array<BootCall, count_calls()> boot_call_table = make_boot_calls();

}  // namespace

// Defined outside the unnamed namespace to match the header's extern declaration.
constexpr std::array<PackEntry, pack_entry_count> pack_entries = make_pack_entries();
// Read-only views over the internal arrays; a row's position in asset_rows is its index in
// resolved_rows.
const std::span<const AssetRow> asset_rows{resolved_rows};
const std::span<const BootCall> boot_calls{boot_call_table};

// Linear scan in pack order; the first entry of that name wins, and -1 when there is none.
int find_entry(std::string_view name) {
    for (int i = 0; i < pack_entry_count; ++i) {
        if (name == pack_entries[i].name) return i;
    }
    return -1;
}

// First row in table order whose name matches. Call rows carry the loader's name, so a loader name
// finds its first call. Rows without a name (skip) are passed over, which also keeps a null
// pointer out of the comparison.
const AssetRow* find_row(std::string_view name) {
    for (const AssetRow& r : asset_rows) {
        if (r.name != nullptr && name == r.name) return &r;
    }
    return nullptr;
}

int row_index(const AssetRow& row) {
    // Pointer subtraction: `row` must be an element of asset_rows, such as a result of find_row or
    // an element of a BootCall's rows.
    return static_cast<int>(&row - asset_rows.data());
}

// Rows come in table order, so the create operation's reads come before the boot's. Passing -1
// returns every row without an entry: calls, grabs and surfaces.
std::vector<const AssetRow*> rows_of_entry(int entry) {
    std::vector<const AssetRow*> found;
    for (const AssetRow& r : asset_rows) {
        if (r.entry == entry) found.push_back(&r);
    }
    return found;
}

// Integer division: a 33 x 20 frame centred gets (16, 10). Handle::none gives (0, 0).
HandlePoint handle_of(const AssetRow& row) {
    switch (row.handle) {
        case Handle::centre: return {row.w / 2, row.h / 2};
        case Handle::at: return {row.handle_x, row.handle_y};
        case Handle::none: break;
    }
    return {};
}

std::vector<FrameRect> frame_run(int x, int y, int w, int h, int frames, int bounds_w,
                                 int bounds_h) {
    std::vector<FrameRect> rects;
    // fw_frame_run yields only frame corners; each corner becomes a rectangle of the same w x h. A
    // run that stops early gives fewer rectangles.
    for (const c_Frame& corner : fw_frame_run(x, y, w, h, frames, bounds_w, bounds_h)) {
        rects.push_back({corner.x, corner.y, w, h});
    }
    return rects;
}

// Takes the largest right and bottom edge over every use of the file, starting at 0 x 0, so a file
// with no image rows (sound, music, skip) stays 0 x 0.
Canvas file_canvas(int entry) {
    Canvas c;
    auto cover = [&c](int right, int bottom) {
        c.w = std::max(c.w, right);
        c.h = std::max(c.h, bottom);
    };
    for (const AssetRow& r : asset_rows) {
        if (r.entry != entry) continue;
        switch (r.op) {
            case AssetOp::pixels: cover(r.x + r.w, r.y + r.h); break;
            // Cells are counted as one row of frames: 4 frames of 32 x 16 need 128 x 16, even
            // though the frame-run rule may later wrap them on a smaller surface.
            case AssetOp::cells: cover(r.frames * r.w, r.h); break;
            case AssetOp::whole: {
                // A whole row written with w and h of 0 adds nothing here; the grabs from it below
                // fix the size.
                cover(r.w, r.h);
                const int atlas = row_index(r);
                for (const AssetRow& g : asset_rows) {
                    // Each strip is laid in one line from its corner: a grab at (10, 20) of 3
                    // frames of 16 x 8 reaches (58, 28).
                    if (g.op == AssetOp::grab && g.source_row == atlas) {
                        cover(g.x + g.frames * g.w, g.y + g.h);
                    }
                }
                break;
            }
            // skip, sound and music rows add no size.
            default: break;
        }
    }
    return c;
}

Canvas surface_of(const AssetRow& row) {
    switch (row.op) {
        case AssetOp::whole:
        case AssetOp::cells:
        case AssetOp::pixels:
        case AssetOp::skip: return file_canvas(row.entry);
        case AssetOp::surface: return {row.w, row.h};
        // Recurses once: a grab's source_row is always a whole or surface row (find_source), and
        // those return directly.
        case AssetOp::grab: return surface_of(asset_rows[row.source_row]);
        // call, sound and music rows have no surface; they give 0 x 0.
        default: return {};
    }
}

std::vector<FrameRect> slot_frames(const AssetRow& row) {
    // The bounds come from surface_of, so a cells or grab run may wrap or stop at the edge of its
    // canvas.
    const Canvas bounds = surface_of(row);
    switch (row.op) {
        case AssetOp::cells: return frame_run(0, 0, row.w, row.h, row.frames, bounds.w, bounds.h);
        case AssetOp::grab:
            return frame_run(row.x, row.y, row.w, row.h, row.frames, bounds.w, bounds.h);
        case AssetOp::whole:
        // A single frame covering the whole surface.
        case AssetOp::surface: return {{0, 0, bounds.w, bounds.h}};
        // A pixel rectangle is used as written, without the frame-run rule.
        case AssetOp::pixels: return {{row.x, row.y, row.w, row.h}};
        default: return {};
    }
}

// Frames come in row order; each keeps a pointer into asset_rows, valid for the program's run.
std::vector<PaintedFrame> frames_on_file(int entry) {
    std::vector<PaintedFrame> painted;
    auto add = [&painted](const AssetRow& slot) {
        const std::vector<FrameRect> rects = slot_frames(slot);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            painted.push_back({&slot, static_cast<int>(i), rects[i]});
        }
    };
    // Adds every grab that cuts from the row with index `source`, in table order.
    auto add_grabs_from = [&add](int source) {
        for (const AssetRow& g : asset_rows) {
            if (g.op == AssetOp::grab && g.source_row == source) add(g);
        }
    };
    for (const AssetRow& r : asset_rows) {
        if (r.entry != entry) continue;
        switch (r.op) {
            // A cells row adds its own frames; a whole row adds its one frame and then every strip
            // grabbed from it as an atlas.
            case AssetOp::cells: add(r); break;
            case AssetOp::whole:
                add(r);
                add_grabs_from(row_index(r));
                break;
            // A pixel sheet is painted with the strips grabbed from the run-time image named by
            // its source; the pixel row's own rectangle is not added here.
            case AssetOp::pixels: add_grabs_from(r.source_row); break;
            // skip, sound, music, grab and surface rows read by this entry add nothing directly;
            // grabs arrive through their atlas.
            default: break;
        }
    }
    return painted;
}

}  // namespace zv
