// Hit testing of the committed boxes.
#pragma once

#include "Sentence.h"

// The lowest-indexed committed zone under (x, y), edges included, or NoLink.
// A groupe nominal is hit only on its 2-pixel border band, so the words
// inside it can be hit through it. The pending box is never tested.
u16 ZoneAt(const Sentence& s, i32 x, i32 y);

// The zone under (x, y) as ZoneAt finds it; over none, the zone whose hit
// area (a groupe nominal's border band) is nearest, if within `radius`
// pixels; the lowest index among equally near ones.
u16 ZoneNear(const Sentence& s, i32 x, i32 y, i32 radius);
