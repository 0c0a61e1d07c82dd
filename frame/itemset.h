#pragma once

// The set of an exercise a run draws from: the standard set, the first part of its items, or the
// Plus set, all of them.
enum class ItemSet { kStandard, kPlus };
