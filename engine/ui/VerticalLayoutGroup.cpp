/*
 * Stacks the children vertically by giving axis 1 to the inherited linear layout helpers.
 */
#include "VerticalLayoutGroup.h"

namespace engine::ui {

void VerticalLayoutGroup::Arrange() { ArrangeLinear(/*mainAxis=*/1); }

Vec2 VerticalLayoutGroup::ComputeSize(bool preferred) const { return LinearSize(/*mainAxis=*/1, preferred); }

}  // namespace engine::ui
