// Every table of a sentence as bytes, so "the model did not change" is one
// comparison.
#pragma once

#include <QByteArray>

#include "Sentence.h"

// Copies each table's raw memory into one buffer in a fixed order; words are written field by
// field instead, since a string object's own bytes need not hold its characters.
template <class T>
void AppendBytes(QByteArray& out, const std::vector<T>& table) {
    out.append(reinterpret_cast<const char*>(table.data()), qsizetype(table.size() * sizeof(T)));
}

inline QByteArray ModelBytes(const Sentence& s) {
    QByteArray out;
    AppendBytes(out, s.zones);
    for (const Tmot& m : s.mots) {
        // A word "chat" of width 24 and height 16 becomes chat|24x16; in the buffer.
        out.append(m.text.c_str(), qsizetype(m.text.size()));
        out.append('|');
        out.append(QByteArray::number(m.width) + 'x' + QByteArray::number(m.height) + ';');
    }
    AppendBytes(out, s.gns);
    AppendBytes(out, s.verbes);
    AppendBytes(out, s.noms);
    AppendBytes(out, s.dets);
    AppendBytes(out, s.adjs);
    AppendBytes(out, s.comps);
    AppendBytes(out, s.advs);
    AppendBytes(out, s.preps);
    return out;
}
