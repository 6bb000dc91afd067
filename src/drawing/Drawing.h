// Word boxes, link lines and the full redraw, drawn on the persistent canvas
// from the sentence model.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "Palette.h"
#include "Sentence.h"

// The surface's paper, as the full redraw paints it.
constexpr canvas::Color kSurfaceBackground = canvas::clWhite;

// The part of the surface a copy of the drawing takes: its ink, anything
// not paper, with 8 pixels of paper around it where the surface has them;
// none while the surface is blank.
std::optional<canvas::Rect> PictureArea(const canvas::Canvas& c);

// Measures a text (Windows-1252 bytes) in the window font, in pixels.
using MeasureFn = std::function<Size(const std::string&)>;

class Drawing {
public:
    Drawing(Sentence& sentence, canvas::Canvas& canvas, MeasureFn measure);

    Size Measure(const std::string& text) const { return measure_(text); }

    // The colours of the outlines and links from here on; the classic
    // palette until another is set. Nothing already drawn changes.
    void setPalette(const Palette& colours) { palette_ = &colours; }
    const Palette& palette() const { return *palette_; }

    // Outlines the w x h rectangle centred on (cx, cy) with four lines in the
    // pen's current style and mode; the pen ends at the top-left corner.
    void FrameRect(i32 cx, i32 cy, i32 w, i32 h, canvas::Color colour, i32 penWidth);
    // A white-filled ellipse w x h centred on (cx, cy).
    void FrameEllipse(i32 cx, i32 cy, i32 w, i32 h, canvas::Color colour, i32 penWidth);
    // Sizes box i from its text and draws its outline and text. A groupe
    // nominal keeps its box and gets its double blue outline.
    void DrawZone(i32 i);
    // The double blue outline of groupe nominal z, pen width 1, current mode.
    void DrawGNOutline(i32 z);
    // Draws the word just added at zone z; a groupe nominal brings its head
    // noun, drawn over its outline.
    void DrawAdded(i32 z);

    // A black line between the centres of boxes a and b.
    void DrawLink(i32 a, i32 b);
    // Rebuilds the picture: white surface, every stored link, every box.
    // The connectors drawn since the last one are gone.
    void RedrawAll();

    // A full redraw, then the connectors that were on the surface drawn
    // again in their order, as their gestures drew them; the canvas's pen,
    // brush and pen position are left as they were, so the next word goes
    // where it would have gone.
    void RedrawKeepingConnectors();

    // Draws a connector from box a to box b as a right drag ends: a dotted
    // line inverted between their centres, both boxes drawn over it; then
    // records it (ConnectorDrawn).
    void DrawConnector(i32 a, i32 b);

    // A connector the user drew between boxes a and b (a right drag, or
    // Space): a drawing only, never part of the sentence, on the surface
    // until the next full redraw.
    void ConnectorDrawn(i32 a, i32 b) { connectors_.emplace_back(a, b); }
    const std::vector<std::pair<i32, i32>>& connectors() const { return connectors_; }
    // The words word z is joined to by the connectors on the surface, each
    // once, in the order they were drawn; none once a redraw has wiped them.
    std::vector<u16> ConnectorsOf(i32 z) const;

private:
    void DrawLinks(i32 i);
    void DrawLinkTo(i32 i, u16 link, const auto& table);

    Sentence& s_;
    canvas::Canvas& canvas_;
    MeasureFn measure_;
    const Palette* palette_ = &NormalPalette();
    std::vector<std::pair<i32, i32>> connectors_;
};

// Measures with the canvas's own font metrics (what the windows' Label0 gives).
MeasureFn CanvasMeasure(const canvas::Canvas& c);

// Remembers what a measure gave for each text, as a sentence repeats its
// words, so boxes are sized without measuring again. Holds a few thousand
// texts at most.
class MeasureCache {
public:
    explicit MeasureCache(MeasureFn measure) : measure_(std::move(measure)) {}
    Size operator()(const std::string& text);
    // Forgets every text, as when the measure changes.
    void clear() { sizes_.clear(); }

private:
    MeasureFn measure_;
    std::unordered_map<std::string, Size> sizes_;
};
