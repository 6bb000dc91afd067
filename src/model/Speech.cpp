/*
 * Composes the French status and help texts from fixed pieces and from the word names and
 * descriptions that Phrase.h supplies. The functions keep no state: each returns a new string
 * built from its arguments, and the sentence is taken as const. Lists of words are joined here,
 * with the last one set off by "et".
 */
#include "Speech.h"

#include "Phrase.h"

// Strings are Windows-1252: \xE9 is "é", \xC9 "É", \xE8 "è".

std::string WindowName() { return "Phrase, sch\xE9ma de la phrase"; }

std::string SurfaceName() { return "Sch\xE9ma de la phrase"; }

std::string SurfaceHelp() {
    // The literals are split after \xE8 because a hex escape takes in every hex digit that
    // follows: unsplit, the c of "ches" would become part of it.
    return "Fl\xE8" "ches pour changer de mot. Contr\xF4le et fl\xE8" "ches pour d\xE9placer le mot. "
           "Espace pour relier. F2 pour renommer. Touche Menu pour les attributs";
}

std::string LinkStartedText(const Sentence& s, u16 from) {
    return "Relier " + WordName(s, from) +
           ". Choisir le mot d'arriv\xE9" "e, Espace pour relier, \xC9" "chap pour annuler";
}

std::string LinkedText(const Sentence& s, u16 from, u16 to) {
    return WordName(s, from) + " reli\xE9 \xE0 " + WordName(s, to);
}

std::string LinkDroppedText() { return "Liaison annul\xE9" "e"; }

namespace {

// "A", "A et B", "A, B et C".
std::string NamesOf(const Sentence& s, const std::vector<u16>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // For three words, i = 1 gives ", " and i = 2, the last, gives " et "; a single word gets
        // no separator.
        if (i > 0) text += i + 1 == words.size() ? " et " : ", ";
        text += WordName(s, words[i]);
    }
    return text;
}

std::string Overlapping(const Sentence& s, const std::vector<u16>& overlaps) {
    // The leading space lets the result follow a name directly; with no overlaps it adds nothing.
    return overlaps.empty() ? std::string() : " chevauche " + NamesOf(s, overlaps);
}

}  // namespace

std::string MovedText(const Sentence& s, u16 z, u16 before, u16 after, const std::vector<u16>& overlaps,
                      bool linksErased) {
    std::string text = WordName(s, z) + " d\xE9plac\xE9";
    if (before != NoLink) text += ", apr\xE8s " + WordName(s, before);
    if (after != NoLink) text += ", avant " + WordName(s, after);
    // The test keeps a lone comma out of the text; the space after the comma comes from
    // Overlapping.
    if (!overlaps.empty()) text += "," + Overlapping(s, overlaps);
    if (linksErased) text += ", liens effac\xE9s";
    return text;
}

std::string AddedOverText(const Sentence& s, u16 z, const std::vector<u16>& overlaps) {
    return WordName(s, z) + Overlapping(s, overlaps);
}

std::string LinksErasedText() { return "Liens effac\xE9s"; }

std::string DescribeConnectedWord(const Sentence& s, u16 z, const std::vector<u16>& others) {
    std::string text = DescribeWord(s, z);
    for (std::size_t i = 0; i < others.size(); ++i) {
        // i == 0 is tested first, so a single word gets ", relié à " although it is also the last.
        // NamesOf doesn't serve here because "à" is repeated before each name.
        text += i == 0 ? ", reli\xE9 \xE0 " : i + 1 == others.size() ? " et \xE0 " : ", \xE0 ";
        text += WordName(s, others[i]);
    }
    return text;
}

std::string RenameAbandonedText(i32 kind) { return "Renommage abandonn\xE9. " + NewWordName(kind); }

std::string SummaryName() { return "R\xE9sum\xE9 de la phrase"; }

std::string SummaryHelp() { return "Entr\xE9" "e ou Espace pour construire le r\xE9sum\xE9"; }

// Ends with a full stop, unlike the other texts here, because the summary in words is spoken
// straight after it.
std::string StaleSummaryText() { return "R\xE9sum\xE9 ancien, Entr\xE9" "e pour le reconstruire."; }

std::string CopiedText(Copied what) {
    switch (what) {
        case Copied::Picture: return "Sch\xE9ma copi\xE9";
        case Copied::Summary: return "R\xE9sum\xE9 copi\xE9";
        case Copied::StaleSummary: return "R\xE9sum\xE9 ancien copi\xE9";
        // Leaves the switch for the return below it, which also gives any value outside the
        // enumerators a text.
        case Copied::Nothing: break;
    }
    return "Rien \xE0 copier";
}

std::string PresentationText(bool presenting) { return presenting ? "Pr\xE9sentation" : "Fen\xEAtre"; }
std::string ContrastText(bool high) { return high ? "Contraste \xE9lev\xE9" : "Couleurs normales"; }
