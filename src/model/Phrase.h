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
// DescribeWord's account, "le, déterminant, masculin, singulier ; chat, nom,
// ..."; a word with no text (a groupe nominal) gives its account alone, a
// sentence with no word "aucun mot". Windows-1252.
std::string DescribePhrase(const Sentence& s);

// What word z says aloud: its text, or for a groupe nominal the texts of the
// words it holds, in the order they were added. Windows-1252.
std::string WordName(const Sentence& s, u16 z);
