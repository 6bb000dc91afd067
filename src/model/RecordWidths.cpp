// Every field keeps the width the records were designed with; a change of
// type anywhere fails the build here.
#include "Records.h"

// decltype reads the declared type without needing an object, and is_same_v wants an exact match,
// so a same-sized swap such as std::int16_t for u16 also stops the build. The # operators put the
// names into the message: WIDTH(Tzone, left, u16) fails with "Tzone::left must be u16". A new
// field needs its own entry, since one not listed goes unchecked.
#define WIDTH(T, field, type) \
    static_assert(std::is_same_v<decltype(T::field), type>, #T "::" #field " must be " #type)

WIDTH(Tzone, left, u16); WIDTH(Tzone, top, u16); WIDTH(Tzone, right, u16);
WIDTH(Tzone, bottom, u16); WIDTH(Tzone, kind, i32); WIDTH(Tzone, index, i32);

WIDTH(Tmot, text, std::string); WIDTH(Tmot, width, i32); WIDTH(Tmot, height, i32);

WIDTH(Tgn, zone, u16); WIDTH(Tgn, nom, u16); WIDTH(Tgn, det, u16); WIDTH(Tgn, adj, u16);
WIDTH(Tgn, link4, u16); WIDTH(Tgn, link5, u16); WIDTH(Tgn, link6, u16);
WIDTH(Tgn, flag, u8); WIDTH(Tgn, link7, u16);

// temps can't shrink to u8: its flags run up to tempsPasse2, 256, while the highest of personne,
// 32, fits.
WIDTH(Tverbe, zone, u16); WIDTH(Tverbe, temps, u16); WIDTH(Tverbe, temps2, u16);
WIDTH(Tverbe, mode, u16); WIDTH(Tverbe, personne, u8); WIDTH(Tverbe, extra, u16);
WIDTH(Tverbe, link1, u16); WIDTH(Tverbe, flag1, u8); WIDTH(Tverbe, flag2, u8);
WIDTH(Tverbe, link2, u16); WIDTH(Tverbe, gnLink1, u16); WIDTH(Tverbe, gnLink2, u16);
WIDTH(Tverbe, genreVerbe, i32);

WIDTH(Tnom, zone, u16); WIDTH(Tnom, genre, u8); WIDTH(Tnom, singulier, u8);
WIDTH(Tnom, det, u16); WIDTH(Tnom, adj, u16); WIDTH(Tnom, gn, u16);
WIDTH(Tnom, extra, u16); WIDTH(Tnom, gnOwner, u16);

WIDTH(Tdet, zone, u16); WIDTH(Tdet, genre, u8); WIDTH(Tdet, singulier, u8);
WIDTH(Tdet, extra, u16); WIDTH(Tdet, extra32, i32); WIDTH(Tdet, flag1, u8);
WIDTH(Tdet, flag2, u8); WIDTH(Tdet, flag3, u8); WIDTH(Tdet, nom, u16);

WIDTH(Tadj, zone, u16); WIDTH(Tadj, flag1, u8); WIDTH(Tadj, genre, u8);
WIDTH(Tadj, singulier, u8); WIDTH(Tadj, extra, u16); WIDTH(Tadj, gn, u16);
WIDTH(Tadj, nom, u16); WIDTH(Tadj, gnOwner, u16); WIDTH(Tadj, comp, u16);
WIDTH(Tadj, flag2, u8);

WIDTH(Tcomp, zone, u16); WIDTH(Tcomp, adj, u16); WIDTH(Tcomp, degre, u8);
WIDTH(Tcomp, link2, u16); WIDTH(Tcomp, flag, u8); WIDTH(Tcomp, link3, u16);

WIDTH(Tadv, zone, u16); WIDTH(Tadv, link, u16); WIDTH(Tadv, flag, u8); WIDTH(Tadv, extra, u16);

WIDTH(Tprep, zone, u16); WIDTH(Tprep, extra1, u16); WIDTH(Tprep, nom1, u16);
WIDTH(Tprep, nom2, u16); WIDTH(Tprep, extra2, u16); WIDTH(Tprep, flag, u8);

// The sign matters as much as the value: a signed 16-bit 0xFFFF would be -1, and a u16 link of
// 65535 compared with it as int would not match.
static_assert(NoLink == 65535 && std::is_unsigned_v<decltype(NoLink)>);
