// The front-end records start with the values their screens rely on before the creator runs.
#include <gtest/gtest.h>

#include "frontend/status_panel.h"

namespace zv {
namespace test_records {

TEST(FrontEndRecords, AStatusPanelOffersTheToggleRowsUntilItsCreatorSaysOtherwise) {
    const c_sov panel;
    EXPECT_TRUE(panel.visible);
}

}  // namespace test_records
}  // namespace zv
