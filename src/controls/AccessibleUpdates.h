// A filter on what the program tells a screen reader, Qt's own events
// included: an event a filter holds back never reaches the accessibility
// bridge.
#pragma once

class QAccessibleEvent;

// True where the event is to be held back.
using AccessibleUpdateFilter = bool (*)(QAccessibleEvent* event);

// Puts filter before the bridge (or before a handler already installed in
// its place); once per filter.
void InstallAccessibleUpdateFilter(AccessibleUpdateFilter filter);
