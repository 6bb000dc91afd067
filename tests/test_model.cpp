// The sentence tables: their invariants, the Add operations, hit testing,
// groups and reading order, the summary, the attribute dialog's lists and
// the storing of its choices.
#include <QtTest>

#include "Attributes.h"
#include "Phrase.h"
#include "Overlap.h"
#include "ReadingOrder.h"
#include "Speech.h"
#include "Sentence.h"
#include "ZoneAt.h"

namespace {

// A started model: counts zero, one free entry per table.
Sentence Fresh() {
    // The counts are cleared before the tables are created, since a table's length follows its
    // count: count + 1, so one entry for an empty sentence.
    Sentence s;
    s.ResetCounts();
    s.CreateTables();
    return s;
}

// Adds a word of kind at (left, top) with a box of w x h, as the editor and
// the drawing layer would.
u16 Add(Sentence& s, i32 kind, const std::string& text, u16 left = 0, u16 top = 0, u16 w = 20, u16 h = 15) {
    // The pending entry is the free one at the end of the zone table. Position and kind go into it
    // first, because AddPending commits what it finds there. The reference isn't used after that
    // call, which grows the table; later writes go through s.zones[z].
    Tzone& p = s.pending();
    p.left = left;
    p.top = top;
    p.kind = kind;
    const u16 z = s.AddPending(text, Size{w, h});
    // A groupe nominal gets its box from the add itself, worked out from the text size, so it must
    // not be overwritten here. Its head noun at z + 1 gets no box from this helper; tests that hit
    // or order that noun set right and bottom themselves.
    if (kind != kindGN) {
        // The sum is computed as int and cut back to 16 bits, so a box placed past the left edge
        // wraps: left 65531 with width 30 gives right 25.
        s.zones[z].right = u16(left + w);
        s.zones[z].bottom = u16(top + h);
    }
    return z;
}

// Reads the record byte by byte, padding included, so it suits plain records only. A word entry
// holds a std::string, whose bytes need not be zero when it is empty; the tests check its text
// with empty() instead.
template <class T>
bool AllZero(const T& record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    return std::all_of(bytes, bytes + sizeof(T), [](unsigned char b) { return b == 0; });
}

// Count + 1 entries in every table.
void VerifyLengths(const Sentence& s) {
    // Zones and mots run in parallel, one entry per word of whatever kind; the other tables follow
    // the count of their own kind. Adding 1u keeps the sum from wrapping when a count is at its
    // limit: 65535 gives 65536, not 0. A failing QCOMPARE leaves only this helper, and the calling
    // test goes on with the failure recorded.
    QCOMPARE(s.zones.size(), s.nbMots + 1u);
    QCOMPARE(s.mots.size(), s.nbMots + 1u);
    QCOMPARE(s.gns.size(), s.nbGNs + 1u);
    QCOMPARE(s.verbes.size(), s.nbVerbes + 1u);
    QCOMPARE(s.noms.size(), s.nbNoms + 1u);
    QCOMPARE(s.dets.size(), s.nbDets + 1u);
    QCOMPARE(s.adjs.size(), s.nbAdjs + 1u);
    QCOMPARE(s.comps.size(), s.nbComps + 1u);
    QCOMPARE(s.advs.size(), s.nbAdvs + 1u);
    QCOMPARE(s.preps.size(), s.nbPreps + 1u);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name then runs once per row, reading the columns with QFETCH; column names and
// types must match on both sides. The tests share no state: those that need a sentence build their
// own, so their order doesn't matter.
class TestModel : public QObject {
    Q_OBJECT
private slots:
    void startsWithOneZeroedFreeEntryPerTable() {
        Sentence s = Fresh();
        VerifyLengths(s);
        QCOMPARE(s.nbMots, u16(0));
        // With the counts at zero, index 0 is the free entry itself, not a word.
        QVERIFY(AllZero(s.zones[0]));
        QVERIFY(s.mots[0].text.empty());
        QVERIFY(AllZero(s.noms[0]) && AllZero(s.verbes[0]) && AllZero(s.gns[0]));
    }

    void releaseEmptiesEveryTableAndKeepsCounts() {
        Sentence s = Fresh();
        Add(s, kindNom, "chat");
        s.ReleaseTables();
        QVERIFY(s.zones.empty() && s.mots.empty() && s.noms.empty() && s.gns.empty() && s.preps.empty());
        // The count outlives the tables, so count + 1 no longer holds after a release, and
        // VerifyLengths would fail here.
        QCOMPARE(s.nbMots, u16(1));
    }

    void addingKeepsEntriesAndZeroFillsTheNewFreeOne() {
        Sentence s = Fresh();
        const u16 a = Add(s, kindNom, "chat", 10, 20);
        // A copy, not a reference: the two adds below grow the table, and the check needs the
        // value from before them.
        const Tzone before = s.zones[a];
        Add(s, kindVerbe, "dort", 50, 20);
        Add(s, kindNom, "souris", 90, 20);
        VerifyLengths(s);
        QCOMPARE(s.zones[a].left, before.left);
        QCOMPARE(s.mots[a].text, std::string("chat"));
        // The index equal to the count is the free entry: zones[3] after three words, noms[2]
        // after two nouns. It must be blank again, or the next word would start with leftovers of
        // the last one.
        QVERIFY(AllZero(s.zones[s.nbMots]));
        QVERIFY(AllZero(s.noms[s.nbNoms]));
        QVERIFY(s.mots[s.nbMots].text.empty());
        // Each committed zone names a record that names it back.
        for (u16 i = 0; i < s.nbMots; ++i) {
            const Tzone& z = s.zones[i];
            // A zone's index counts within the table of its kind, not among the words. "souris" is
            // zone 2 but noun 1, so zones[2].index is 1 and noms[1].zone must be 2. Only nouns and
            // verbs were added, so whatever isn't a noun is looked up as a verb.
            const u16 back = z.kind == kindNom ? s.noms[z.index].zone : s.verbes[z.index].zone;
            QCOMPARE(back, i);
        }
    }

    void addingANounFillsItsRecords() {
        Sentence s = Fresh();
        const u16 z = Add(s, kindNom, "chat", 10, 20);
        QCOMPARE(z, u16(0));
        QCOMPARE(s.nbMots, u16(1));
        QCOMPARE(s.nbNoms, u16(1));
        QCOMPARE(s.zones[0].index, 0);
        QCOMPARE(s.zones[0].kind, kindNom);
        const Tnom& n = s.noms[0];
        QCOMPARE(n.zone, u16(0));
        QCOMPARE(n.genre, u8(0));
        QCOMPARE(n.singulier, u8(1));
        // An unset link is NoLink and not 0, because 0 is a real link to the first entry of a
        // table.
        QCOMPARE(n.det, NoLink);
        QCOMPARE(n.adj, NoLink);
        QCOMPARE(n.gn, NoLink);
        QCOMPARE(n.gnOwner, NoLink);
        QCOMPARE(n.extra, u16(0));
    }

    void everyKindStartsWithItsFieldValues() {
        Sentence s = Fresh();
        // Add is the innermost index, so it has run before either table is indexed and the
        // reference points into the grown table. The adds that follow are of other kinds and leave
        // the length of this one as it is.
        const Tverbe& v = s.verbes[s.zones[Add(s, kindVerbe, "dort")].index];
        QVERIFY(v.temps == 0 && v.mode == 0 && v.personne == 0 && v.genreVerbe == 0);
        QVERIFY(v.link1 == NoLink && v.link2 == NoLink && v.gnLink1 == NoLink && v.gnLink2 == NoLink);

        const Tdet& d = s.dets[s.zones[Add(s, kindDet, "le")].index];
        QVERIFY(d.genre == 0 && d.singulier == 1 && d.nom == NoLink && d.extra32 == 0);

        const Tadj& a = s.adjs[s.zones[Add(s, kindAdj, "gris")].index];
        QVERIFY(a.genre == 0 && a.singulier == 1);
        QVERIFY(a.nom == NoLink && a.gn == NoLink && a.gnOwner == NoLink && a.comp == NoLink);

        const Tcomp& c = s.comps[s.zones[Add(s, kindComp, "plus")].index];
        QVERIFY(c.degre == 0 && c.adj == NoLink && c.link2 == NoLink && c.link3 == NoLink);

        const Tadv& adv = s.advs[s.zones[Add(s, kindAdv, "vite")].index];
        QVERIFY(adv.link == NoLink && adv.flag == 0 && adv.extra == 0);

        const Tprep& p = s.preps[s.zones[Add(s, kindPrep, "sur")].index];
        QVERIFY(p.nom1 == NoLink && p.nom2 == NoLink && p.extra1 == 0 && p.extra2 == 0 && p.flag == 0);
        VerifyLengths(s);
    }

    // A determiner, adjective or comparative given a real link keeps the
    // zero entry: gender 0 and plural.
    void aLinkedWordKeepsTheZeroEntry() {
        Sentence s = Fresh();
        Add(s, kindNom, "chat");
        // AddDet is called directly with a noun link instead of through AddPending, so the test
        // sets the pending kind itself. Link 0 is the noun "chat", the first entry of the noun
        // table.
        s.pending().kind = kindDet;
        const Tdet& d = s.dets[s.zones[s.AddDet(0, "le")].index];
        QCOMPARE(d.nom, u16(0));
        // The same word added through AddPending has singulier 1, as
        // everyKindStartsWithItsFieldValues checks. The start values therefore depend on whether
        // the add was given a real link.
        QCOMPARE(d.singulier, u8(0));
        s.pending().kind = kindAdj;
        const Tadj& a = s.adjs[s.zones[s.AddAdj(0, "gris")].index];
        QCOMPARE(a.nom, u16(0));
        QCOMPARE(a.singulier, u8(0));
        QCOMPARE(a.gnOwner, u16(0));  // left as the zero entry
    }

    void aGroupeNominalBringsItsHeadNoun() {
        Sentence s = Fresh();
        Add(s, kindVerbe, "dort");
        // One call commits two words. The group becomes zone 1 and its head noun zone 2, so the
        // word count goes from 1 to 3 while the group and noun counts go up by one. The returned
        // index is the group's, and the noun is always found at g + 1.
        const u16 g = Add(s, kindGN, "le chat", 100, 50, 40, 13);
        QCOMPARE(s.nbMots, u16(3));
        QCOMPARE(s.nbGNs, u16(1));
        QCOMPARE(s.nbNoms, u16(1));
        VerifyLengths(s);

        const Tzone& box = s.zones[g];
        QCOMPARE(box.kind, kindGN);
        QVERIFY(s.mots[g].text.empty());
        // The group's size is the text's plus 8 both ways, 40 + 8 and 13 + 8, which leaves a
        // margin of 4 on each side of the noun. The box then adds 2 more to right and bottom,
        // giving 150 and 73.
        QCOMPARE(s.mots[g].width, 48);
        QCOMPARE(s.mots[g].height, 21);
        QCOMPARE(box.right, u16(100 + 48 + 2));
        QCOMPARE(box.bottom, u16(50 + 21 + 2));

        const Tgn& gn = s.gns[box.index];
        QCOMPARE(gn.zone, g);
        QCOMPARE(gn.nom, u16(0));
        QVERIFY(gn.det == NoLink && gn.adj == NoLink && gn.link4 == NoLink && gn.link7 == NoLink);

        const Tzone& head = s.zones[g + 1];
        QCOMPARE(head.kind, kindNom);
        // The noun sits inside the frame by the margin of 4: 100 + 4 and 50 + 4.
        QCOMPARE(head.left, u16(104));
        QCOMPARE(head.top, u16(54));
        QCOMPARE(s.mots[g + 1].text, std::string("le chat"));
        // The two records name each other: the group holds the noun's index in the noun table, and
        // the noun holds the group's index in the group table. Neither is a zone index.
        QCOMPARE(s.noms[head.index].gnOwner, u16(box.index));
        QCOMPARE(s.noms[head.index].zone, u16(g + 1));
    }

    // Room is checked before a word is started, so no index reaches NoLink.
    void theLastWordsStopBeforeNoLink() {
        Sentence s = Fresh();
        // Only the count is set and the tables stay at one entry, so nothing but CanAdd may be
        // called on this sentence. A groupe nominal needs two entries: 65533 + 2 just fills the
        // limit of 65535, while from 65534 there is room for a single word only.
        s.nbMots = 65533;
        QVERIFY(s.CanAdd(kindNom));
        QVERIFY(s.CanAdd(kindGN));
        s.nbMots = 65534;
        QVERIFY(s.CanAdd(kindNom));
        QVERIFY(!s.CanAdd(kindGN));
        s.nbMots = 65535;
        QVERIFY(!s.CanAdd(kindNom));
    }

    void theTablesFillUpToTheLimit() {
        Sentence s = Fresh();
        while (s.CanAdd(kindNom)) s.AddNom(NoLink, std::string());
        QCOMPARE(int(s.nbMots), Sentence::kMaxEntries);
        // Only nouns were added, so noun and zone indexes run alike, and the last of 65535 words
        // has index 65534.
        QCOMPARE(s.noms[s.nbNoms - 1].zone, u16(65534));
        VerifyLengths(s);
    }

    void zoneAtHitsBoxesAndGroupBorders_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("zone");
        // Fixture: 0 verb (10,10)-(40,25); 1 noun (30,20)-(60,35) overlapping it;
        // 2 groupe nominal (100,100)-(200,150); 3 its head noun at (104,104).
        QTest::newRow("top-left corner") << 10 << 10 << 0;
        // The right and bottom edges belong to the box: a point at exactly (40,25) still hits,
        // while x = 61 misses the noun whose right edge is 60.
        QTest::newRow("bottom-right corner") << 40 << 25 << 0;
        QTest::newRow("overlap: lowest index") << 35 << 22 << 0;
        QTest::newRow("second box alone") << 55 << 30 << 1;
        QTest::newRow("just outside") << 61 << 30 << int(NoLink);
        // A group is hit only on a band along its border: x = 102 lies 2 inside the left edge, x =
        // 198 lies 2 inside the right one. The middle must let the point through, or the words
        // within the frame could not be picked.
        QTest::newRow("group left band") << 102 << 140 << 2;
        QTest::newRow("group right band") << 198 << 140 << 2;
        QTest::newRow("group bottom edge") << 150 << 150 << 2;
        QTest::newRow("inside group, over nothing") << 150 << 140 << int(NoLink);
        QTest::newRow("inside group, on its noun") << 110 << 110 << 3;
        // The point is signed while box edges are unsigned 16-bit values, so -1 must count as left
        // of the box and not as a very large x.
        QTest::newRow("negative") << -1 << 10 << int(NoLink);
    }
    void zoneAtHitsBoxesAndGroupBorders() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, zone);
        Sentence s = Fresh();
        Add(s, kindVerbe, "a", 10, 10, 30, 15);
        Add(s, kindNom, "b", 30, 20, 30, 15);
        // The size 90 x 40 grows by 8 for the margins and 2 for the box, giving 100 x 50 and the
        // corner (200,150) the rows rely on.
        const u16 g = Add(s, kindGN, "c", 100, 100, 90, 40);  // box 100 x 50
        s.zones[g + 1].right = 140;
        s.zones[g + 1].bottom = 120;
        QCOMPARE(int(ZoneAt(s, x, y)), zone);
    }

    // A finger's hit test: what ZoneAt hits, else the nearest hit area
    // within the radius. Same fixture as above.
    void zoneNearTakesTheNearestWithinTheRadius_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("zone");
        QTest::newRow("on a box, the exact hit") << 35 << 22 << 15 << 0;
        QTest::newRow("radius 0: the exact test") << 61 << 30 << 0 << int(NoLink);
        // The radius is inclusive: x = 65 is 5 from the right edge at 60 and hits, x = 66 is 6
        // away and misses.
        QTest::newRow("right of a box, within") << 65 << 30 << 5 << 1;
        QTest::newRow("right of a box, beyond") << 66 << 30 << 5 << int(NoLink);
        // The distance is the straight line to the corner (60,35). 4 across and 4 down give 16 +
        // 16 = 32, over 5 x 5 = 25, though neither alone exceeds the radius. In the next row 9 + 9
        // = 18 is within.
        QTest::newRow("off a corner: the diagonal counts") << 64 << 39 << 5 << int(NoLink);
        QTest::newRow("off a corner, within") << 63 << 38 << 5 << 1;
        // The verb's bottom edge is 4 above the point and the noun's left edge 10 to its right.
        QTest::newRow("between two: the nearer") << 20 << 29 << 6 << 0;
        // Both are exactly 5 away, the verb upwards and the noun to the right, so the tie goes to
        // the lower index, as with overlapping boxes in ZoneAt.
        QTest::newRow("equally near: the lower index") << 25 << 30 << 5 << 0;
        QTest::newRow("inside a group, near its band") << 106 << 140 << 5 << 2;
        // The noun's corner is (140,120), so 4 across and 2 down give 20, within 25, and no border
        // band of the group is that near.
        QTest::newRow("inside a group, nearer its noun") << 144 << 122 << 5 << 3;
        QTest::newRow("inside a group, far from all") << 170 << 135 << 5 << int(NoLink);
        QTest::newRow("outside a group, near its edge") << 150 << 153 << 5 << 2;
    }
    void zoneNearTakesTheNearestWithinTheRadius() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, radius);
        QFETCH(int, zone);
        Sentence s = Fresh();
        Add(s, kindVerbe, "a", 10, 10, 30, 15);
        Add(s, kindNom, "b", 30, 20, 30, 15);
        const u16 g = Add(s, kindGN, "c", 100, 100, 90, 40);
        s.zones[g + 1].right = 140;
        s.zones[g + 1].bottom = 120;
        QCOMPARE(int(ZoneNear(s, x, y, radius)), zone);
    }

    void zoneAtIgnoresThePendingBox() {
        Sentence s = Fresh();
        // The box covers the point and has a valid kind, so only its place at index nbMots, past
        // the last committed word, keeps it from being hit.
        s.pending() = Tzone{0, 0, 100, 100, kindNom, 0};
        QCOMPARE(ZoneAt(s, 50, 50), NoLink);
    }

    // Fixture: 0 verb at (10,10); 1 groupe nominal at (100,10) and 2 its
    // head noun at (104,14); 3 a determiner of that noun at (60,40); 4 an
    // adjective of the group at (200,10); 5 a determiner of no noun at
    // (100,50); 6 a noun of no group moved past the left edge, drawn from
    // x = 26; 7 a verb at (10,10) like 0. Reading order: 0 7 6 3 1 5 2 4.
    void groupsAndReadingOrder_data() {
        QTest::addColumn<int>("z");
        // The group column is an index into the group table, not a zone: the only group is zone 1
        // but group 0, and zone 0 is a verb.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        const int none = NoLink;
        QTest::newRow("first; same place as a later word") << 0 << none << none << 7;
        QTest::newRow("same place, added later") << 7 << none << 0 << 6;
        QTest::newRow("wrapped left edge") << 6 << none << 7 << 3;
        QTest::newRow("same left edge: by top") << 5 << none << 1 << 2;
        QTest::newRow("groupe nominal") << 1 << 0 << 6 << 5;
        QTest::newRow("head noun: its group left out") << 2 << 0 << 5 << none;
        // Words of the same group are skipped on both sides. The next word after 3 in reading
        // order is 1, its own group, so the answer is 5; before it comes 6, which belongs to no
        // group.
        QTest::newRow("determiner of the head noun") << 3 << 0 << 6 << 5;
        QTest::newRow("adjective of the group") << 4 << 0 << 5 << none;
    }
    void groupsAndReadingOrder() {
        QFETCH(int, z);
        QFETCH(int, group);
        QFETCH(int, before);
        QFETCH(int, after);
        Sentence s = Fresh();
        Add(s, kindVerbe, "mange", 10, 10);
        const u16 g = Add(s, kindGN, "chat", 100, 10, 40, 13);
        s.zones[g + 1].right = 130;
        s.zones[g + 1].bottom = 30;
        const u16 det = Add(s, kindDet, "le", 60, 40);
        // This determiner reaches the group in two steps: its link names the noun, and the noun's
        // gnOwner names the group. The adjective below names the group directly. GroupOf must
        // follow both ways.
        s.dets[s.zones[det].index].nom = u16(s.zones[g + 1].index);
        const u16 adj = Add(s, kindAdj, "gris", 200, 10);
        s.adjs[s.zones[adj].index].gnOwner = u16(s.zones[g].index);
        Add(s, kindDet, "un", 100, 50);
        const u16 wrapped = Add(s, kindNom, "os", 0, 40);
        // 65534 is -2 in 16 bits, so left is greater than right. Sorted by its raw left edge the
        // word would come last; by 26 it falls between the words at 10 and at 60.
        s.zones[wrapped].left = 65534;
        s.zones[wrapped].right = 26;
        Add(s, kindVerbe, "dort", 10, 10);

        QCOMPARE(int(s.GroupOf(z)), group);
        const auto [b, a] = Neighbours(s, u16(z));
        QCOMPARE(int(b), before);
        QCOMPARE(int(a), after);
    }

    // A box hides the part of an earlier word's text it covers; boxes that
    // touch or share an outline, as new words are placed, hide nothing.
    void overlapsAreTheTextsABoxHides_data() {
        QTest::addColumn<int>("left");  // the second word's, each 30 x 15 with text 28 x 13
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("overlap");
        QTest::newRow("apart") << 100 << 0 << false;
        QTest::newRow("sharing the right outline") << 29 << 0 << false;
        QTest::newRow("touching below") << 0 << 15 << false;
        // A box of 30 around a text of 28 leaves one unit of outline on each side. Moved by 28 the
        // second box still covers the text's last column; moved by 29 it only shares the outline,
        // as in the row above.
        QTest::newRow("over the last letter") << 28 << 0 << true;
        QTest::newRow("over the bottom row") << 10 << 13 << true;
        QTest::newRow("over the text's top row") << 10 << -13 << true;
        QTest::newRow("touching above") << 10 << -15 << false;
        // Left becomes 65531 and right wraps to 25. Such a box counts as overlapping nothing,
        // although its right edge lies within the first word's span.
        QTest::newRow("wrapped past the edge") << -5 << 0 << false;
    }
    void overlapsAreTheTextsABoxHides() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(bool, overlap);
        Sentence s = Fresh();
        const u16 first = Add(s, kindNom, "filet", 0, 20, 30, 15);
        const u16 second = Add(s, kindPrep, "sur", u16(left), u16(20 + top), 30, 15);
        // Add passed the box size as the text size, so the smaller text is set here. Without it
        // there would be no outline, and the rows about sharing one would mean nothing.
        for (const u16 z : {first, second}) s.mots[z] = {s.mots[z].text, 28, 13};
        // The relation holds both ways: each of the two words reports the other, whichever was
        // added first.
        QCOMPARE(Overlaps(s, first), overlap ? std::vector<u16>{second} : std::vector<u16>{});
        QCOMPARE(Overlaps(s, second), overlap ? std::vector<u16>{first} : std::vector<u16>{});
    }

    // A groupe nominal is a frame around its words: it hides none of them.
    void aGroupsFrameHidesNoText() {
        Sentence s = Fresh();
        const u16 gn = Add(s, kindGN, "filet", 10, 10, 40, 15);
        for (u16 z = 0; z < s.nbMots; ++z) s.mots[z] = {s.mots[z].text, 28, 13};
        QVERIFY(Overlaps(s, gn).empty());
        QVERIFY(Overlaps(s, u16(gn + 1)).empty());
    }

    void phraseOfAnEmptySentence() { QCOMPARE(BuildPhrase(Fresh()), std::string("phrase :")); }

    void phraseListsWordsWithTheirAttributes() {
        Sentence s = Fresh();
        const u16 le = Add(s, kindDet, "le");
        const u16 chat = Add(s, kindNom, "chat");
        const u16 dort = Add(s, kindVerbe, "dort");
        s.dets[s.zones[le].index].genre = genreMasculin;
        s.noms[s.zones[chat].index].genre = genreMasculin;
        s.verbes[s.zones[dort].index].mode = modeIndicatif;
        s.verbes[s.zones[dort].index].temps = tempsPresent;
        // The texts are compared as Latin-1 bytes, so é is the single byte E9. A hex escape takes
        // in as many hex digits as follow it, so a letter from a to f right after one would need a
        // new string literal.
        QCOMPARE(BuildPhrase(s), std::string("phrase : le(m/s) chat(m/s) dort(ind/pr\xE9)"));
    }

    void phraseAbbreviations_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("a");  // genre, or mode for a verb
        QTest::addColumn<int>("b");  // singulier, or temps for a verb
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("new noun") << kindNom << 0 << 1 << QByteArray(" w(?/s)");
        QTest::newRow("plural feminine adjective") << kindAdj << 1 << 0 << QByteArray(" w(f/p)");
        QTest::newRow("neuter determiner") << kindDet << 3 << 1 << QByteArray(" w(n/s)");
        QTest::newRow("new verb") << kindVerbe << 0 << 0 << QByteArray(" w(?/?)");
        // Tenses are single-bit flags up to 256, so the field needs more than 8 bits, hence the
        // u16 casts below.
        QTest::newRow("conditional past 2") << kindVerbe << 2 << 256 << QByteArray(" w(cond/pas2)");
        QTest::newRow("subjunctive imperfect") << kindVerbe << 3 << 8 << QByteArray(" w(sub/imp)");
        QTest::newRow("mood 5 future perfect") << kindVerbe << 5 << 64 << QByteArray(" w(inf/fant)");
        QTest::newRow("participle pluperfect") << kindVerbe << 6 << 128 << QByteArray(" w(part/pqp)");
        QTest::newRow("imperative compound past") << kindVerbe << 4 << 16 << QByteArray(" w(imp/pc)");
        QTest::newRow("past anterior") << kindVerbe << 1 << 32 << QByteArray(" w(ind/pant)");
        QTest::newRow("future, simple past") << kindVerbe << 1 << 4 << QByteArray(" w(ind/fut)");
        QTest::newRow("past") << kindVerbe << 1 << 2 << QByteArray(" w(ind/pas)");
        QTest::newRow("comparative: text only") << kindComp << 0 << 0 << QByteArray(" w");
        QTest::newRow("adverb: text only") << kindAdv << 0 << 0 << QByteArray(" w");
        QTest::newRow("preposition: text only") << kindPrep << 0 << 0 << QByteArray(" w");
    }
    void phraseAbbreviations() {
        QFETCH(int, kind);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QByteArray, expected);
        Sentence s = Fresh();
        const Tzone& z = s.zones[Add(s, kind, "w")];
        if (kind == kindVerbe) {
            s.verbes[z.index].mode = u16(a);
            s.verbes[z.index].temps = u16(b);
        } else if (kind == kindNom || kind == kindDet || kind == kindAdj) {
            // The three record types are unrelated but share these field names, so a generic
            // lambda can write to whichever one the kind selects.
            auto set = [&](auto& r) { r.genre = u8(a); r.singulier = u8(b); };
            if (kind == kindNom) set(s.noms[z.index]);
            if (kind == kindDet) set(s.dets[z.index]);
            if (kind == kindAdj) set(s.adjs[z.index]);
        }
        QCOMPARE(QByteArray::fromStdString(BuildPhrase(s)), "phrase :" + expected);
    }

    void aGroupeNominalAddsASingleSpace() {
        Sentence s = Fresh();
        Add(s, kindGN, "le chat");
        // The group is a word with empty text and adds just its separating space; the head noun
        // then adds its own. That makes two spaces after the colon.
        QCOMPARE(BuildPhrase(s), std::string("phrase :  le chat(?/s)"));
    }

    // Read aloud, a word gives its kind and the summary's attributes in full
    // words, plus a verb's person and a comparative's degree once set.
    void describeWord_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("a");  // genre, mode, or degre for a comparative
        QTest::addColumn<int>("b");  // singulier, or temps for a verb
        QTest::addColumn<int>("personne");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("feminine singular noun") << kindNom << 1 << 1 << 0 << QByteArray("nom, f\xE9minin, singulier");
        QTest::newRow("new determiner") << kindDet << 0 << 1 << 0 << QByteArray("d\xE9terminant, genre inconnu, singulier");
        QTest::newRow("plural neuter adjective") << kindAdj << 3 << 0 << 0 << QByteArray("adjectif, neutre, pluriel");
        // Gender 0 is a known value reading "genre inconnu"; a value outside 0 to 3 falls back to
        // plain "inconnu".
        QTest::newRow("out-of-range gender") << kindNom << 9 << 1 << 0 << QByteArray("nom, inconnu, singulier");
        QTest::newRow("new verb") << kindVerbe << 0 << 0 << 0 << QByteArray("verbe, mode inconnu, temps inconnu");
        QTest::newRow("verb with person") << kindVerbe << 1 << 1 << 4
                                          << QByteArray("verbe, indicatif, pr\xE9sent, troisi\xE8me personne du singulier");
        QTest::newRow("conditional past 2") << kindVerbe << 2 << 256 << 0
                                            << QByteArray("verbe, conditionnel, pass\xE9 deuxi\xE8me forme");
        // 3 is present and past together (1 + 2). No single tense matches, so the account says the
        // tense is unknown instead of picking one.
        QTest::newRow("two tenses at once") << kindVerbe << 6 << 3 << 0 << QByteArray("verbe, participe, temps inconnu");
        QTest::newRow("comparative") << kindComp << 0 << 0 << 0 << QByteArray("comparatif ou superlatif");
        QTest::newRow("absolute superlative") << kindComp << 16 << 0 << 0
                                              << QByteArray("comparatif ou superlatif, superlatif absolu");
        QTest::newRow("adverb") << kindAdv << 0 << 0 << 0 << QByteArray("adverbe");
        QTest::newRow("preposition") << kindPrep << 0 << 0 << 0 << QByteArray("pr\xE9position");
        QTest::newRow("groupe nominal") << kindGN << 0 << 0 << 0 << QByteArray("groupe nominal");
    }
    void describeWord() {
        QFETCH(int, kind);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, personne);
        QFETCH(QByteArray, expected);
        Sentence s = Fresh();
        const u16 z = Add(s, kind, "w");
        const Tzone& zone = s.zones[z];
        auto set = [&](auto& r) { r.genre = u8(a); r.singulier = u8(b); };
        switch (kind) {
            case kindVerbe:
                s.verbes[zone.index].mode = u16(a);
                s.verbes[zone.index].temps = u16(b);
                s.verbes[zone.index].personne = u8(personne);
                break;
            case kindNom: set(s.noms[zone.index]); break;
            case kindDet: set(s.dets[zone.index]); break;
            case kindAdj: set(s.adjs[zone.index]); break;
            case kindComp: s.comps[zone.index].degre = u8(a); break;
        }
        QCOMPARE(QByteArray::fromStdString(DescribeWord(s, z)), expected);
    }

    // The summary in words: each word's text and account, the groupe
    // nominal's account alone, in creation order.
    void describePhrase() {
        Sentence s = Fresh();
        QCOMPARE(DescribePhrase(s), std::string("aucun mot"));
        const u16 le = Add(s, kindDet, "Le");
        Add(s, kindGN, "chats");
        Add(s, kindVerbe, "dorment");
        s.dets[s.zones[le].index].genre = genreMasculin;
        // The group's head noun is the only noun, so it is entry 0 of the noun table although it
        // is zone 2.
        s.noms[0].singulier = 0;
        QCOMPARE(DescribePhrase(s), std::string("Le, d\xE9terminant, masculin, singulier. groupe nominal. "
                                                "chats, nom, genre inconnu, pluriel. "
                                                "dorment, verbe, mode inconnu, temps inconnu"));
    }

    // A groupe nominal is named as one, then by the words it holds in the
    // order they came, never as its head noun alone; speech names it so.
    void groupeNominalNamedByItsWords() {
        Sentence s = Fresh();
        const u16 gn = Add(s, kindGN, "chat");
        const u16 chat = u16(gn + 1);
        const u16 le = Add(s, kindDet, "le");
        const u16 gris = Add(s, kindAdj, "gris");
        QCOMPARE(WordName(s, gn), std::string("groupe nominal chat"));
        QCOMPARE(WordName(s, chat), std::string("chat"));
        Tgn& g = s.gns[s.zones[gn].index];
        // Links take indexes within the kind's table: "le" is zone 2 but determiner 0. Storing the
        // zone number would point at another entry or past the end.
        g.det = u16(s.zones[le].index);
        g.adj = u16(s.zones[gris].index);
        QCOMPARE(WordName(s, gn), std::string("groupe nominal chat le gris"));
        QCOMPARE(WordName(s, le), std::string("le"));
        QCOMPARE(MovedText(s, gn, chat), std::string("groupe nominal chat le gris d\xE9plac\xE9, apr\xE8s chat"));
        QCOMPARE(LinkedText(s, le, gn), std::string("le reli\xE9 \xE0 groupe nominal chat le gris"));
    }

    void newWordNamesAgree() {
        // The French adjective follows the noun: "nouveau" before a masculine noun, "nouvel"
        // before one starting with a vowel, "nouvelle" before a feminine one.
        QCOMPARE(NewWordName(kindNom), std::string("Nouveau nom"));
        QCOMPARE(NewWordName(kindAdj), std::string("Nouvel adjectif"));
        QCOMPARE(NewWordName(kindPrep), std::string("Nouvelle pr\xE9position"));
    }

    // Every list the dialog can show: the values its rows store, in order;
    // storing a row and looking the value up again gives that row back.
    void dialogRowsRoundTrip_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("dialogKind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("temps");
        QTest::addColumn<QList<int>>("values");

        // The values in row order, which is not numeric order. The shorter lists are prefixes of
        // it: first(9) drops only 256, first(5) is 0, 1, 2, 8, 128 and first(3) is 0, 1, 2.
        const QList<int> tenses = {0, 1, 2, 8, 128, 4, 16, 64, 32, 256};
        const auto temps = [](const char* name, int mode, const QList<int>& values) {
            QTest::newRow(name) << kindVerbe << dialogTemps << mode << 0 << values;
        };
        temps("tenses, no mood", modeAucun, tenses);
        temps("tenses, indicatif", modeIndicatif, tenses.first(9));
        // Not a prefix of the common order: 256 follows 2 directly, so row 3 stores a different
        // tense here than in the other lists.
        temps("tenses, conditionnel", modeConditionnel, {0, 1, 2, 256});
        temps("tenses, subjonctif", modeSubjonctif, tenses.first(5));
        for (int mode : {int(modeImperatif), int(modeInfinitif), int(modeParticipe), 7})
            QTest::addRow("tenses, mood %d", mode) << kindVerbe << dialogTemps << mode << 0 << tenses.first(3);

        // Row and value differ here too: row 2 stores 3 and row 3 stores 2.
        const QList<int> moods = {0, 1, 3, 2, 4, 5, 6};
        const auto modes = [](int temps, const QList<int>& values) {
            QTest::addRow("moods, tense %d", temps) << kindVerbe << dialogMode << 0 << temps << values;
        };
        for (int t : {tempsAucun, tempsPresent, tempsPasse}) modes(t, moods);
        for (int t : {tempsImparfait, tempsPlusQueParfait}) modes(t, moods.first(3));
        modes(tempsPasse2, {0, 2});
        // The last value, 3, is two tense flags at once. It matches no tense, yet still gets a
        // list, the short one with no mood and indicative.
        for (int t : {int(tempsFutur), int(tempsPasseCompose), int(tempsPasseAnterieur), int(tempsFuturAnterieur), 3})
            modes(t, moods.first(2));

        const QList<int> genders = {0, 1, 2, 3};
        for (int kind : {kindVerbe, kindNom, kindDet, kindAdj})
            QTest::addRow("gender, kind %d", kind) << kind << dialogGenre << 0 << 0 << genders;
        // The requested list matters for verbs only: a noun gets genders and a comparative gets
        // degrees whichever list is asked for.
        QTest::newRow("gender of a noun, any list") << kindNom << dialogMode << 0 << 0 << genders;
        QTest::newRow("person") << kindVerbe << dialogPersonne << 0 << 0 << QList<int>{0, 1, 2, 4, 8, 16, 32};
        const QList<int> degrees = {0, 1, 2, 4, 8, 16};
        QTest::newRow("degree") << kindComp << dialogPersonne << 0 << 0 << degrees;
        QTest::newRow("degree, any list") << kindComp << dialogGenre << 0 << 0 << degrees;
        for (int kind : {kindGN, kindAdv, kindPrep})
            QTest::addRow("no list, kind %d", kind) << kind << dialogGenre << 0 << 0 << QList<int>{};
    }
    void dialogRowsRoundTrip() {
        QFETCH(int, kind);
        QFETCH(int, dialogKind);
        QFETCH(int, mode);
        QFETCH(int, temps);
        QFETCH(QList<int>, values);
        Sentence s = Fresh();
        const u16 z = Add(s, kind, "w");
        if (kind == kindVerbe) {
            s.verbes[0].mode = u16(mode);
            s.verbes[0].temps = u16(temps);
        }
        const AttributeRowList rows = DialogRows(s, z, dialogKind);
        QList<int> offered;
        for (const AttributeRow& row : rows) offered << row.value;
        QCOMPARE(offered, values);
        for (int row = 0; row < int(rows.size()); ++row) {
            // Each row is applied to a fresh copy, so it starts from the mood and tense of the
            // fixture and not from what the previous row stored. For a kind with no list the loop
            // doesn't run, and the empty list above is the whole test.
            Sentence after = s;
            ApplyDialogChoice(after, z, dialogKind, row);
            QCOMPARE(CurrentRow(after, z, dialogKind), row);
        }
    }

    // A value no row of the list stores has no row: a tense the mood does
    // not offer, several flags at once, an unknown gender, a word with no list.
    void aValueOutsideTheListHasNoRow() {
        Sentence s = Fresh();
        const u16 v = Add(s, kindVerbe, "dort");
        const u16 n = Add(s, kindNom, "chat");
        const u16 c = Add(s, kindComp, "plus");
        const u16 adv = Add(s, kindAdv, "vite");
        Tverbe& r = s.verbes[0];
        r.mode = modeConditionnel;
        // The conditional offers 0, 1, 2 and 256, so the imperfect, 8, is a valid tense with no
        // row. The answer must be -1, not the nearest row.
        r.temps = tempsImparfait;
        QCOMPARE(CurrentRow(s, v, dialogTemps), -1);
        r.mode = modeAucun;
        r.temps = tempsPresent | tempsPasse;
        QCOMPARE(CurrentRow(s, v, dialogTemps), -1);
        // The same in the other direction: once the tense is 256 the mood list is only 0 and 2,
        // which leaves the indicative, 1, without a row.
        r.temps = tempsPasse2;
        r.mode = modeIndicatif;
        QCOMPARE(CurrentRow(s, v, dialogMode), -1);
        r.personne = personne1S | personne2S;
        QCOMPARE(CurrentRow(s, v, dialogPersonne), -1);
        r.genreVerbe = -1;
        QCOMPARE(CurrentRow(s, v, dialogGenre), -1);
        s.noms[0].genre = 9;
        QCOMPARE(CurrentRow(s, n, dialogGenre), -1);
        s.comps[0].degre = degreSupRel | degreSupAbs;
        QCOMPARE(CurrentRow(s, c, dialogPersonne), -1);
        QCOMPARE(CurrentRow(s, adv, dialogGenre), -1);
    }

    // The conditional's fourth tense is "passé 2", where the indicative has
    // the imparfait; after "passé 2" the second mood is the conditional,
    // where the others have the indicative. Chosen through the rows both ways.
    void theConditionalsRowsAgreeBothWays() {
        Sentence s = Fresh();
        const u16 v = Add(s, kindVerbe, "aurait");
        // The rows are asked for anew on each call, so the caption reflects the verb's mood and
        // tense at that moment. The row must exist, as the index isn't checked here.
        const auto caption = [&](i32 dialogKind, int row) {
            return QByteArray(DialogRows(s, v, dialogKind)[std::size_t(row)].caption);
        };
        QCOMPARE(caption(dialogTemps, 3), QByteArray("imparfait"));
        QCOMPARE(caption(dialogMode, 1), QByteArray("indicatif"));

        // Row 3 of the full mood list stores value 2, the conditional. From here on the tense list
        // is the conditional's, and its row 3 stores 256.
        ApplyDialogChoice(s, v, dialogMode, 3);
        QCOMPARE(s.verbes[0].mode, modeConditionnel);
        QCOMPARE(caption(dialogTemps, 2), QByteArray("pass\xE9 1"));
        QCOMPARE(caption(dialogTemps, 3), QByteArray("pass\xE9 2"));
        ApplyDialogChoice(s, v, dialogTemps, 3);
        QCOMPARE(s.verbes[0].temps, tempsPasse2);

        QCOMPARE(DialogRows(s, v, dialogMode).size(), std::size_t(2));
        QCOMPARE(caption(dialogMode, 1), QByteArray("conditionnel"));
        QCOMPARE(CurrentRow(s, v, dialogMode), 1);
        QCOMPARE(CurrentRow(s, v, dialogTemps), 3);
        // Row 1 meant the indicative at the start and now means the conditional. A row number is
        // only good for the list it was read from, so choosing it again must leave the mood
        // unchanged.
        ApplyDialogChoice(s, v, dialogMode, 1);
        QCOMPARE(s.verbes[0].mode, modeConditionnel);
        QCOMPARE(BuildPhrase(s), std::string("phrase : aurait(cond/pas2)"));
    }

    // A person's and a degree's rows give the words a screen reader says
    // for them, the ones a word's account gives for its value.
    void rowWordsAreTheValuesWords() {
        Sentence s = Fresh();
        const u16 v = Add(s, kindVerbe, "dort");
        const u16 c = Add(s, kindComp, "plus");
        // A verb answers dialogPersonne with persons and a comparative with degrees, so one loop
        // covers both lists. Row 0 stores the unset value and has no words, which is why the inner
        // loop starts at 1.
        for (const u16 z : {v, c}) {
            QCOMPARE(RowWords(s, z, dialogPersonne, 0), std::string());
            for (int row = 1; row < int(DialogRows(s, z, dialogPersonne).size()); ++row) {
                ApplyDialogChoice(s, z, dialogPersonne, row);
                QCOMPARE(RowWords(s, z, dialogPersonne, row), AttributeValue(s, z, dialogPersonne));
            }
            QCOMPARE(RowWords(s, z, dialogPersonne, 99), std::string());
        }
        // Row 2 exists in the tense list, but the spoken words are given for persons and degrees;
        // a tense row yields an empty string, as does a row past the end such as 99.
        QCOMPARE(RowWords(s, v, dialogTemps, 2), std::string());
    }

    void numberToggles() {
        Sentence s = Fresh();
        const u16 n = Add(s, kindAdj, "gris");
        // A new adjective starts singular, so the box starts checked: checked means singular. Two
        // toggles must bring the stored value back to exactly 1.
        QVERIFY(NombreChecked(s, n));
        ToggleSingulier(s, n);
        QVERIFY(!NombreChecked(s, n));
        QCOMPARE(s.adjs[0].singulier, u8(0));
        ToggleSingulier(s, n);
        QCOMPARE(s.adjs[0].singulier, u8(1));
    }
};

// This main creates no application object, which is enough because the tests use no window and no
// event loop. The moc output is included after it since the Q_OBJECT class is defined in a source
// file; without that include the slots would not link.
QTEST_APPLESS_MAIN(TestModel)
#include "test_model.moc"
