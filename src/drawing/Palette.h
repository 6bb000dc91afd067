// The colours the drawing's outlines and lines are drawn in: the classic
// palette, and a high-contrast one for a projector or a low-vision pupil.
#pragma once

#include "Canvas.h"

struct Palette {
    canvas::Color verbe;        // its rectangle
    canvas::Color nom;          // the rectangles of the nom, déterminant and adjectif
    canvas::Color adverbe;      // its rectangle
    canvas::Color comparatif;   // its ellipse
    canvas::Color preposition;  // its ellipse
    canvas::Color groupe;       // the groupe nominal's double outline
    canvas::Color link;         // the lines between boxes
    canvas::Color text;         // the words, always the canvas's black ink
};

// Red, blue, fuchsia and aqua on white: the drawing as it has always been.
const Palette& NormalPalette();

// Every colour at least 4.5:1 against the white paper, and the four word
// colours (verbe, nom, adverbe, comparatif) told apart from one another and
// from black under protanopia, deuteranopia and tritanopia as well as with
// normal sight (tests/test_palette.cpp measures both). Their hues stay those
// of the classic palette: rust red, navy, violet, teal.
const Palette& HighContrastPalette();
