/*
 * Paints the sentence model onto the canvas: words as text in the outline of their kind, groups as
 * frames, and links as lines between box centres. DrawZone also writes measured sizes back into
 * the model, so the centres that links and connectors use depend on it. RedrawAll paints
 * background, links, then boxes, and empties the connector list; RedrawKeepingConnectors saves
 * that list and the canvas state around it. The methods share the canvas's pen and brush, and
 * several leave them changed. The end of the file measures texts and finds the inked area.
 */
#include "Drawing.h"

#include <algorithm>

using namespace canvas;

namespace {

enum class Shape { Rectangle, Ellipse, None };

struct BoxStyle {
    Color colour;
    Shape shape;
};

BoxStyle StyleOf(i32 kind, const Palette& colours) {
    switch (kind) {
        case kindVerbe: return {colours.verbe, Shape::Rectangle};
        case kindNom:
        case kindDet:
        case kindAdj: return {colours.nom, Shape::Rectangle};
        case kindAdv: return {colours.adverbe, Shape::Rectangle};
        case kindComp: return {colours.comparatif, Shape::Ellipse};
        case kindPrep: return {colours.preposition, Shape::Ellipse};
        default: return {colours.text, Shape::None};
    }
}

}  // namespace

// Holds references, so the sentence and the canvas must outlive this object.
Drawing::Drawing(Sentence& sentence, Canvas& canvas, MeasureFn measure)
    : s_(sentence), canvas_(canvas), measure_(std::move(measure)) {}

void Drawing::FrameRect(i32 cx, i32 cy, i32 w, i32 h, Color colour, i32 penWidth) {
    canvas_.setPenWidth(penWidth);
    canvas_.setPenColor(colour);
    const i32 hw = w / 2;
    const i32 hh = h / 2;
    canvas_.MoveTo(cx - hw, cy - hh);
    canvas_.LineTo(cx + hw, cy - hh);
    canvas_.LineTo(cx + hw, cy + hh);
    canvas_.LineTo(cx - hw, cy + hh);
    canvas_.LineTo(cx - hw, cy - hh);
}

void Drawing::FrameEllipse(i32 cx, i32 cy, i32 w, i32 h, Color colour, i32 penWidth) {
    canvas_.setPenWidth(penWidth);
    canvas_.setBrushStyle(BrushStyle::Solid);
    canvas_.setBrushColor(clWhite);
    canvas_.setPenColor(colour);
    canvas_.Ellipse(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    canvas_.setBrushStyle(BrushStyle::Solid);
    canvas_.setBrushColor(clWhite);
}

void Drawing::DrawGNOutline(i32 z) {
    const Tzone& box = s_.zones[z];
    const i32 cx = box.centreX(), cy = box.centreY();
    canvas_.setPenStyle(PenStyle::Solid);
    FrameRect(cx, cy, box.width(), box.height(), palette_->groupe, 1);
    // Taking 2 off moves each side in by one pixel, odd sizes included: 41 and 39 halve to 20 and
    // 19.
    FrameRect(cx, cy, box.width() - 2, box.height() - 2, palette_->groupe, 1);
}

void Drawing::DrawZone(i32 i) {
    Tzone& box = s_.zones[i];
    if (box.kind == kindGN) {
        // A group's box is its frame, not its text: keep it and outline it.
        DrawGNOutline(i);
        return;
    }
    Tmot& mot = s_.mots[i];
    const Size size = measure_(mot.text);
    mot.width = size.width;
    mot.height = size.height;
    // The top-left corner stays put and the box grows from it: a text 30 wide at left 100 gives
    // right 132, one spare pixel on each side of the text drawn at 101.
    box.right = u16(box.left + mot.width + 2);
    box.bottom = u16(box.top + mot.height + 2);

    canvas_.setPenWidth(2);
    canvas_.setPenStyle(PenStyle::Solid);
    canvas_.setBrushStyle(BrushStyle::Solid);
    canvas_.setBrushColor(clWhite);

    const BoxStyle style = StyleOf(box.kind, *palette_);
    // Read after the resize above, so the outline fits the new text.
    const i32 cx = box.centreX(), cy = box.centreY(), w = box.width(), h = box.height();
    if (style.shape == Shape::Rectangle) FrameRect(cx, cy, w, h, style.colour, 2);
    // The ellipse overhangs the box: a 32 by 18 box asks for one 40 by 25, centred a pixel lower.
    if (style.shape == Shape::Ellipse) FrameEllipse(cx, cy + 1, w + 8, h + 7, style.colour, 1);

    canvas_.TextOut(box.left + 1, box.top + 1, mot.text);
    canvas_.setBrushStyle(BrushStyle::Clear);
}

void Drawing::DrawAdded(i32 z) {
    DrawZone(z);
    // The head noun sits in the zone after its group's, so z + 1 must exist when z is a group.
    if (s_.zones[z].kind == kindGN) DrawZone(z + 1);
}

void Drawing::DrawLink(i32 a, i32 b) {
    const Tzone& za = s_.zones[a];
    const Tzone& zb = s_.zones[b];
    const i32 ax = za.centreX(), ay = za.centreY(), bx = zb.centreX(), by = zb.centreY();
    // Sets the colour alone; width, style and mode are whatever the pen already has.
    canvas_.setPenColor(palette_->link);
    canvas_.MoveTo(ax, ay);
    canvas_.LineTo(bx, by);
}

void Drawing::DrawLinkTo(i32 i, u16 link, const auto& table) {
    // A link is an index into another kind's table, whose record names the zone: det 2 leads to
    // s_.dets[2].zone.
    if (link != NoLink) DrawLink(i, table[link].zone);
}

void Drawing::DrawLinks(i32 i) {
    const Tzone& box = s_.zones[i];
    switch (box.kind) {
        case kindVerbe: {
            const Tverbe& r = s_.verbes[box.index];
            DrawLinkTo(i, r.gnLink1, s_.gns);
            DrawLinkTo(i, r.gnLink2, s_.gns);
            break;
        }
        case kindNom: {
            const Tnom& r = s_.noms[box.index];
            DrawLinkTo(i, r.det, s_.dets);
            DrawLinkTo(i, r.adj, s_.adjs);
            DrawLinkTo(i, r.gn, s_.gns);
            break;
        }
        case kindDet: DrawLinkTo(i, s_.dets[box.index].nom, s_.noms); break;
        case kindAdj: {
            const Tadj& r = s_.adjs[box.index];
            DrawLinkTo(i, r.gn, s_.gns);
            DrawLinkTo(i, r.nom, s_.noms);
            DrawLinkTo(i, r.comp, s_.comps);
            break;
        }
        case kindComp: DrawLinkTo(i, s_.comps[box.index].adj, s_.adjs); break;
        case kindPrep: {
            const Tprep& r = s_.preps[box.index];
            DrawLinkTo(i, r.nom1, s_.noms);
            DrawLinkTo(i, r.nom2, s_.noms);
            break;
        }
        default: break;  // groupes nominaux and adverbs draw no link
    }
}

std::vector<u16> Drawing::ConnectorsOf(i32 z) const {
    std::vector<u16> others;
    for (const auto& [a, b] : connectors_) {
        // -1 marks a connector that does not touch z. With (3,5), (5,3) and (3,7) drawn, word 3
        // gets 5 then 7, the repeat being skipped.
        const i32 other = a == z ? b : b == z ? a : -1;
        if (other >= 0 && std::find(others.begin(), others.end(), other) == others.end()) others.push_back(u16(other));
    }
    return others;
}

void Drawing::RedrawAll() {
    // One report of the changed area for the whole picture, not one per primitive.
    const Canvas::Batch batch(canvas_);
    canvas_.setBrushStyle(BrushStyle::Solid);
    canvas_.setBrushColor(kSurfaceBackground);
    canvas_.setPenStyle(PenStyle::Solid);
    canvas_.setPenColor(kSurfaceBackground);
    canvas_.Rectangle(0, 0, canvas_.width(), canvas_.height());
    // The background has just covered the connectors, so the list must forget them too.
    connectors_.clear();

    // Lines first, so every box is drawn over them.
    for (i32 i = 0; i < s_.nbMots; ++i) DrawLinks(i);

    // Ascending order matters: a group's filled rectangle would cover its head noun, which sits in
    // the next zone, if painted after it.
    for (i32 i = 0; i < s_.nbMots; ++i) {
        const Tzone& box = s_.zones[i];
        if (box.kind != kindGN) {
            DrawZone(i);
            continue;
        }
        canvas_.setPenWidth(2);
        canvas_.setPenColor(palette_->groupe);
        canvas_.setPenStyle(PenStyle::Solid);
        canvas_.setBrushStyle(BrushStyle::Solid);
        canvas_.setBrushColor(clWhite);
        canvas_.Rectangle(box.left, box.top, box.right, box.bottom);
    }

    // Setting the colour after the clear style leaves a solid white brush.
    canvas_.setBrushStyle(BrushStyle::Clear);
    canvas_.setBrushColor(clWhite);
}

void Drawing::RedrawKeepingConnectors() {
    const Pen pen = canvas_.pen();
    const Brush brush = canvas_.brush();
    const Point at = canvas_.PenPos();
    // A copy is needed: RedrawAll empties connectors_, and DrawConnector appends to it inside the
    // loop below.
    const std::vector<std::pair<i32, i32>> kept = connectors_;
    const Canvas::Batch batch(canvas_);
    RedrawAll();
    for (const auto& [a, b] : kept) DrawConnector(a, b);

    canvas_.setPenColor(pen.color);
    canvas_.setPenWidth(pen.width);
    canvas_.setPenStyle(pen.style);
    canvas_.setPenMode(pen.mode);
    canvas_.setBrushStyle(brush.style);
    // Setting a colour makes a clear brush solid, so it is restored for solid brushes only.
    if (brush.style == BrushStyle::Solid) canvas_.setBrushColor(brush.color);
    canvas_.MoveTo(at.x, at.y);
}

void Drawing::DrawConnector(i32 a, i32 b) {
    canvas_.setPenStyle(PenStyle::Dot);
    canvas_.setPenMode(PenMode::Xor);
    canvas_.setPenWidth(1);
    canvas_.setPenColor(clBlack);
    canvas_.setBrushColor(clWhite);
    canvas_.MoveTo(s_.zones[a].centreX(), s_.zones[a].centreY());
    canvas_.LineTo(s_.zones[b].centreX(), s_.zones[b].centreY());
    canvas_.setBrushStyle(BrushStyle::Solid);
    // Back to plain drawing before the boxes, which would otherwise be inverted into what lies
    // under them.
    canvas_.setPenMode(PenMode::Copy);
    DrawZone(b);
    DrawZone(a);
    ConnectorDrawn(a, b);
}

std::optional<Rect> PictureArea(const Canvas& c) {
    constexpr int kMargin = 8;
    std::optional<Rect> area = c.inkBounds(kSurfaceBackground);
    if (!area) return std::nullopt;
    area->left = std::max(area->left - kMargin, 0);
    area->top = std::max(area->top - kMargin, 0);
    area->right = std::min(area->right + kMargin, c.width());
    area->bottom = std::min(area->bottom + kMargin, c.height());
    return area;
}

MeasureFn CanvasMeasure(const Canvas& c) {
    // The function keeps a reference to the canvas, which must outlive it.
    return [&c](const std::string& text) { return Size{c.TextWidth(text), c.TextHeight()}; };
}

Size MeasureCache::operator()(const std::string& text) {
    constexpr std::size_t kKept = 4096;
    if (const auto it = sizes_.find(text); it != sizes_.end()) return it->second;
    // A full cache is emptied whole, before the new text goes in, so it never holds more than
    // 4096.
    if (sizes_.size() >= kKept) sizes_.clear();
    const Size size = measure_(text);
    sizes_.emplace(text, size);
    return size;
}
