// The one-line summary of the sentence shown under the drawing.
#pragma once

#include <string>

#include "Sentence.h"

// "phrase :" followed, for every word in creation order, by a space, its text
// and its abbreviated attributes. Windows-1252 bytes.
std::string BuildPhrase(const Sentence& s);
