// The one-line summary of the sentence shown under the drawing, and the same
// attributes in full French words, for reading a word aloud.
#pragma once

#include <string>

#include "Sentence.h"

// "phrase :" followed, for every word in creation order, by a space, its text
// and its abbreviated attributes. Windows-1252 bytes.
std::string BuildPhrase(const Sentence& s);

// The kind of a word in French: "nom", "groupe nominal", ... Windows-1252.
std::string KindName(i32 kind);

// What the editor does for a new word of this kind: "Nouveau nom",
// "Nouvel adjectif", "Nouvelle préposition". Windows-1252.
std::string NewWordName(i32 kind);

// The kind of word z and its attributes in full words, where the summary
// abbreviates them: "nom, féminin, singulier". A verb also gives its person,
// a comparative its degree, once set. Windows-1252.
std::string DescribeWord(const Sentence& s, u16 z);

// The summary read aloud: every word in creation order, its text and
// DescribeWord's account, "le, déterminant, masculin, singulier. chat, nom,
// ..."; a word with no text (a groupe nominal) gives its account alone, a
// sentence with no word "aucun mot". Windows-1252.
std::string DescribePhrase(const Sentence& s);

// What word z says aloud: its text, or for a groupe nominal "groupe
// nominal" and the texts of the words it holds, in the order they were
// added, "groupe nominal le chat", so it is never taken for its head noun.
// Windows-1252.
std::string WordName(const Sentence& s, u16 z);

// The attribute dialog read aloud; dialogKind as in Attributes.h.

// What the dialog sets on a word of this kind: "Genre du nom", "Personne du
// verbe", "Type du comparatif", "Temps du verbe". A gender's is also the
// dialog's caption. Windows-1252.
std::string AttributeTitle(i32 kind, i32 dialogKind);

// The dialog's name: that and word z, "Personne du verbe dorment".
std::string AttributeDialogName(const Sentence& s, u16 z, i32 dialogKind);

// Word z's value of that attribute in full words, as the dialog opens on
// it: "masculin", "genre inconnu", "troisième personne du pluriel".
std::string AttributeValue(const Sentence& s, u16 z, i32 dialogKind);

// The full words of a row of word z's list that the list shows abbreviated,
// "troisième personne du pluriel" for "3ème plur"; empty for a row read as
// shown.
std::string RowWords(const Sentence& s, u16 z, i32 dialogKind, int row);

// The dialog's description: its field, the row shown and the word's value,
// "Genre, inconnu. Actuellement masculin", so a screen reader's user knows
// what "Valider" replaces.
std::string AttributeDialogDescription(const Sentence& s, u16 z, i32 dialogKind, const std::string& field,
                                       const std::string& row);
