#include "Palette.h"

using namespace canvas;

const Palette& NormalPalette() {
    static const Palette p{.verbe = clRed,
                           .nom = clBlue,
                           .adverbe = clFuchsia,
                           .comparatif = clAqua,
                           .preposition = clBlue,
                           .groupe = clBlue,
                           .link = clBlack,
                           .text = clBlack};
    return p;
}

// Chosen on a grid of 15 levels a channel, among the colours of each
// classic hue dark enough for 4.5:1 against white (with each simulated
// deficiency too): the four whose smallest CIEDE2000 difference, pairwise
// and against black, under each simulation, is the largest (21). Each also
// stays at least 3:1 against its inverse, which the focus rectangle shows
// over it.
const Palette& HighContrastPalette() {
    static const Palette p{.verbe = 0xA51E00,
                           .nom = 0x000096,
                           .adverbe = 0xA50FFF,
                           .comparatif = 0x006969,
                           .preposition = 0x000096,
                           .groupe = 0x000096,
                           .link = clBlack,
                           .text = clBlack};
    return p;
}
