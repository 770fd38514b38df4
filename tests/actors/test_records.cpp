// The actor-side records start with the values their draw code relies on before any behaviour has
// run: a new actor or particle is opaque and a new shot is drawn at full size.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/particle.h"
#include "actors/projectile.h"

namespace zv {
namespace test_records {

struct StartValue {
    const char* field;
    float value;
    float expected;
};

TEST(ActorRecords, DrawAlphaAndScaleStartAtOne) {
    const c_med actor;
    const c_pats shot;
    const c_pars particle;
    const StartValue values[] = {
        {"c_med.alpha", actor.alpha, 1.0f},
        {"c_pats.scale", shot.scale, 1.0f},
        {"c_pars.alpha", particle.alpha, 1.0f},
    };
    for (const StartValue& v : values) EXPECT_EQ(v.value, v.expected) << v.field;
}

}  // namespace test_records
}  // namespace zv
