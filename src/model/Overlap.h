// Words drawn over one another: a box is filled white as it is drawn, in the
// order the words were added, so a later box hides what it covers of an
// earlier word's text. Outlines that touch or share a line hide no text.
#pragma once

#include <vector>

#include "Sentence.h"

// The words whose text word z's box hides, or whose box hides part of z's
// text, in the order they were added; groupes nominaux, which are frames
// only, neither hide nor are hidden.
std::vector<u16> Overlaps(const Sentence& s, u16 z);
