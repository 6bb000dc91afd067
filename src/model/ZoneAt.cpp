#include "ZoneAt.h"

namespace {

bool OnBorderBand(const Tzone& z, i32 x, i32 y) {
    return x >= i32(z.right) - 2 || x <= i32(z.left) + 2 || y >= i32(z.bottom) - 2 ||
           y <= i32(z.top) + 2;
}

}  // namespace

u16 ZoneAt(const Sentence& s, i32 x, i32 y) {
    for (u16 i = 0; i < s.nbMots; ++i) {
        const Tzone& z = s.zones[i];
        if (x < z.left || x > z.right || y < z.top || y > z.bottom) continue;
        if (z.kind != kindGN || OnBorderBand(z, x, y)) return i;
    }
    return NoLink;
}
