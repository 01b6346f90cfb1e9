/*
 * Passes both tasks to the base's linear layout along axis 0.
 */
#include "HorizontalLayoutGroup.h"

namespace engine::ui {

void HorizontalLayoutGroup::Arrange() { ArrangeLinear(/*mainAxis=*/0); }

Vec2 HorizontalLayoutGroup::ComputeSize(bool preferred) const { return LinearSize(/*mainAxis=*/0, preferred); }

}  // namespace engine::ui
