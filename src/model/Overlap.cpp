#include "Overlap.h"

#include <algorithm>

namespace {

struct Area {
    i32 left, top, right, bottom;  // right and bottom excluded
    bool meets(const Area& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The filled box; a box wrapped past the surface's edge is taken as empty.
Area Box(const Tzone& z) {
    return {i32(z.left), i32(z.top), i32(z.left) + std::max(0, z.width()), i32(z.top) + std::max(0, z.height())};
}

// Where the text is written, one pixel inside the box.
Area Text(const Tzone& z, const Tmot& m) {
    const i32 left = i32(z.left) + 1, top = i32(z.top) + 1;
    return {left, top, left + std::max(0, m.width), top + std::max(0, m.height)};
}

}  // namespace

std::vector<u16> Overlaps(const Sentence& s, u16 z) {
    std::vector<u16> found;
    if (s.zones[z].kind == kindGN) return found;
    for (u16 y = 0; y < s.nbMots; ++y) {
        if (y == z || s.zones[y].kind == kindGN) continue;
        // The later of the two is drawn over the earlier one's text.
        const u16 over = y > z ? y : z, under = y > z ? z : y;
        if (Box(s.zones[over]).meets(Text(s.zones[under], s.mots[under]))) found.push_back(y);
    }
    return found;
}
