// The order a reader takes the boxes in: by their left edges, left to right,
// then by their top edges, top to bottom, then as the words were added.
#pragma once

#include <utility>

#include "Sentence.h"

// The words just before and just after word z in the reading order, its
// own groupe nominal (which moves with it) left out; NoLink where none.
std::pair<u16, u16> Neighbours(const Sentence& s, u16 z);
