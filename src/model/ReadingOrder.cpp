#include "ReadingOrder.h"

#include <algorithm>
#include <compare>
#include <optional>

namespace {

// Where a box comes in the reading order, taken where the surface draws
// it: a box moved past the left or top edge has that edge wrap to near
// 65535, and the box is drawn between the smaller and the larger edge.
struct ReadingPlace {
    int left, top, z;
    auto operator<=>(const ReadingPlace&) const = default;
};

ReadingPlace PlaceOf(const Sentence& s, int z) {
    const Tzone& box = s.zones[std::size_t(z)];
    return {std::min(box.left, box.right), std::min(box.top, box.bottom), z};
}

}  // namespace

std::pair<u16, u16> Neighbours(const Sentence& s, u16 z) {
    const ReadingPlace here = PlaceOf(s, z);
    const u16 group = s.GroupOf(z);
    std::optional<ReadingPlace> before, after;
    for (int w = 0; w < s.nbMots; ++w) {
        if (w == z || (group != NoLink && s.GroupOf(w) == group)) continue;
        const ReadingPlace there = PlaceOf(s, w);
        if (there < here && (!before || *before < there)) before = there;
        if (here < there && (!after || there < *after)) after = there;
    }
    return {before ? u16(before->z) : NoLink, after ? u16(after->z) : NoLink};
}
