#include "actors/shots/shot_motion.h"

#include <cmath>

#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "shell/world_clocks.h"
#include "shell/geometry.h"

namespace zv {

namespace {

// Letter phases: 0 circling home, 1 flying off, 2 settling, 3 and 4 spinning in to rest.
constexpr int k_letter_circling = 0;
constexpr int k_letter_flying_off = 1;
constexpr int k_letter_settling = 2;
constexpr int k_letter_spinning_in = 3;
constexpr int k_letter_spinning_held = 4;

// Spark states.
constexpr int k_charge_spark = 431;
constexpr int k_spark_flying = 0;
constexpr int k_spark_spent = 1;
constexpr int k_spark_off_view = 2;

}  // namespace

void swirl_letter_sprite(c_pats& letter) {
    // The letter shows where it stood before this frame's turn.
    letter.fh = letter.x + sin_deg(letter.fb) * letter.fa;
    letter.fi = letter.y + cos_deg(letter.fb) * letter.fa;

    switch (letter.state) {
        case k_letter_circling:
            // The radius eases towards 8 while the letter circles its home.
            letter.fb += 5.0f;
            letter.fd = (8.0f - letter.fa) * 0.02f;
            letter.fa += letter.fd;
            break;
        case k_letter_flying_off:
            // The radius shrinks through 0 and grows on the far side: the letter flies away.
            letter.fb += 8.0f;
            letter.fa -= 5.0f;
            break;
        case k_letter_settling:
            letter.fb += 8.0f;
            letter.fd = (5.0f - letter.fa) * 0.06f;
            letter.fa += letter.fd;
            break;
        case k_letter_spinning_in:
        case k_letter_spinning_held:
            if (letter.frame == 0) {
                letter.fc = 30.0f;
                letter.dir = trunc_to_int(-letter.fb * 0.125f);
                letter.frame = 1;
            }
            letter.fe = (12.0f - letter.fc) * 0.07f;
            letter.fb = letter.fb + 12.0f + letter.fe;
            letter.fd = (5.0f - letter.fa) * 0.06f;
            letter.fa += letter.fd;
            if (letter.fb > 1260.0f) letter.fb = 1260.0f;
            break;
        default:
            break;
    }

    // About nine seconds of circling (or of spinning in, counted from the start value above); a
    // letter spun in and held flies off after about five seconds. A settling letter stays.
    letter.dir = add_wrapped(letter.dir, 1);
    const int circling_frames = update_rate == 50 ? 450 : 550;
    const int held_frames = update_rate == 50 ? 250 : 300;
    const bool circled_out =
        (letter.state == k_letter_circling || letter.state == k_letter_spinning_in) && letter.dir >= circling_frames;
    const bool held_out = letter.state == k_letter_spinning_held && letter.dir >= held_frames;
    if (circled_out || held_out) letter.state = k_letter_flying_off;

    if (letter.fa < -300.0f) letter.remove = 1;
}

void update_charge_spark() {
    if (!current_player_shot) return;
    c_pats& spark = *current_player_shot;
    if (spark.kind != k_charge_spark) return;

    if (spark.frame == 0) {
        spark.dir = spark.variant;
        spark.frame = 1;
    }

    // The spark pulses in and out along its heading: the straight headings from the centre
    // outwards, the diagonal ones a quarter turn later.
    bool pulses = true;
    float radius = 0.0f;
    switch (spark.dir) {
        case 0:
        case 90:
        case 180:
        case 270: radius = 15.0f * cos_deg(spark.fd); break;
        case 45:
        case 135:
        case 225:
        case 315: radius = 15.0f * sin_deg(spark.fd); break;
        default: pulses = false; break;
    }
    if (pulses) {
        const float heading = static_cast<float>(spark.variant);
        spark.fb = spark.x + sin_deg(heading) * radius;
        spark.fa = spark.y + cos_deg(heading) * radius;
    }
    spark.variant = add_wrapped(spark.variant, 9);
    spark.fd += 9.0f;

    if (spark.state == k_spark_flying &&
        (spark.fb > camera_x + 350.0f || spark.fb < camera_x - 30.0f || spark.fa > camera_y + 270.0f ||
         spark.fa < camera_y - 30.0f)) {
        spark.state = k_spark_off_view;
    }

    // The area floors: the water line of area 1, and of area 7 left of its shore.
    if (current_area == 1) {
        if (spark.fa > 220.0f && spark.state == k_spark_flying) {
            spark.state = k_spark_spent;
            spark.hit = 2;
            const float splash = math_rnd(3.0f);
            spark.fa = 220.0f + splash;
        }
    } else if (current_area == 6) {
        spark.ic = add_wrapped(spark.ic, 1);
    } else if (current_area == 7) {
        if (spark.fa > 1630.0f && spark.fb < 8100.0f && spark.state == k_spark_flying) {
            spark.state = k_spark_spent;
            spark.hit = 2;
            const float splash = math_rnd(3.0f);
            spark.fa = 1630.0f + splash;
            spark.fc = 12.0f;
        }
    }

    // In area 6 a spark lives 35 frames.
    if (spark.ic == 35 && spark.state == k_spark_flying) spark.state = k_spark_spent;
}

}  // namespace zv
