// What the paths' saved forms share: the bounds of a loaded path and the load error of the text
// form. Saved paths come from outside (saved games, scenario files): a loader takes nothing it
// cannot move along safely.
#pragma once

#include <cstdint>

namespace core {
class TextItem;
}  // namespace core

namespace game {

// The most steps a loaded path may hold: one per square of the current map (of the largest map
// while none is loaded).
int MaxPathSteps();

// A step moves at most one square each way.
constexpr bool IsPathStepPart(int32_t value) { return value >= -1 && value <= 1; }

// Reports a damaged path in a text file at the item's position, as the text reader reports its
// own errors (fatal: the game ends with code 10 unless a handler returns).
void ReportPathTextError(const core::TextItem& item, const char* message);

}  // namespace game
