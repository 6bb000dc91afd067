#include "ZoneAt.h"

#include <algorithm>
#include <cstdint>

namespace {

bool OnBorderBand(const Tzone& z, i32 x, i32 y) {
    return x >= i32(z.right) - 2 || x <= i32(z.left) + 2 || y >= i32(z.bottom) - 2 ||
           y <= i32(z.top) + 2;
}

// The squared distance from (x, y) to the zone's hit area: its box, or a
// groupe nominal's border band.
std::int64_t SquaredDistance(const Tzone& z, i32 x, i32 y) {
    const std::int64_t dx = std::max({i32(z.left) - x, 0, x - i32(z.right)});
    const std::int64_t dy = std::max({i32(z.top) - y, 0, y - i32(z.bottom)});
    if (dx != 0 || dy != 0 || z.kind != kindGN) return dx * dx + dy * dy;
    // Inside the group: to the nearest of its bands' inner edges.
    const std::int64_t in = std::max(0, std::min({x - (i32(z.left) + 2), i32(z.right) - 2 - x, y - (i32(z.top) + 2),
                                         i32(z.bottom) - 2 - y}));
    return in * in;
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

u16 ZoneNear(const Sentence& s, i32 x, i32 y, i32 radius) {
    if (const u16 hit = ZoneAt(s, x, y); hit != NoLink || radius <= 0) return hit;
    u16 nearest = NoLink;
    std::int64_t best = std::int64_t(radius) * radius;
    for (u16 i = 0; i < s.nbMots; ++i) {
        const std::int64_t d = SquaredDistance(s.zones[i], x, y);
        if (d < best || (d == best && nearest == NoLink)) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}
