// What the main window's accessible interfaces read of it: the sentence,
// its drawing, the keys' state and the window's parts, asked each time as
// they change. The window registers its reader as it is made and takes it
// back as it goes; a widget of a window with none is read as Qt reads it.
#pragma once

#include <memory>
#include <optional>

#include "Drawing.h"
#include "Sentence.h"

class QWidget;

class WindowReader {
public:
    virtual ~WindowReader() = default;

    virtual const Sentence& sentence() const = 0;
    virtual const Drawing& drawing() const = 0;
    // The word the keys act on; NoLink before any word.
    virtual i32 currentWord() const = 0;
    // The word a connector started by Space comes from, while one is under way.
    virtual std::optional<i32> keyLinkFrom() const = 0;

    // The window's parts, null until made.
    virtual QWidget* surface() const = 0;
    virtual QWidget* editor() const = 0;
    // The label that only measures texts, never shown.
    virtual QWidget* measuringLabel() const = 0;
};

void SetWindowReader(const QWidget* window, std::unique_ptr<WindowReader> reader);
void ForgetWindowReader(const QWidget* window);
// The reader of the window w is in, null for none.
const WindowReader* ReaderOf(const QWidget* w);
