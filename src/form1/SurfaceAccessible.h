// The surface read by a screen reader: a list whose items are its words
// (name: the text; description: the kind and attributes in words, and what
// the connectors on the surface join the word to; extent: the box on
// screen), with the word editor as its last item while it is open on it.
// They read the window through its WindowReader.
#pragma once

// Makes Qt build the interfaces below; once, before any is asked for.
void InstallSurfaceAccessibility();
