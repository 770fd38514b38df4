#include "behaviours/areas1to5/area2_crawlers.h"

namespace zv {

void behave_crawler(c_med&) {}
void behave_crawler_pod(c_med&) {}

}  // namespace zv
