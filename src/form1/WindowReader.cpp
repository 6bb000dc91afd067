/*
 * Keeps one owned reader per window in a program-wide map, found from any widget inside that
 * window.
 */
#include "WindowReader.h"

#include <QWidget>
#include <unordered_map>

namespace {

std::unordered_map<const QWidget*, std::unique_ptr<WindowReader>>& Readers() {
    static std::unordered_map<const QWidget*, std::unique_ptr<WindowReader>> readers;
    return readers;
}

}  // namespace

void SetWindowReader(const QWidget* window, std::unique_ptr<WindowReader> reader) {
    // Registering a window again destroys its previous reader, ending any pointer ReaderOf gave
    // out.
    Readers()[window] = std::move(reader);
}

void ForgetWindowReader(const QWidget* window) { Readers().erase(window); }

const WindowReader* ReaderOf(const QWidget* w) {
    if (!w) return nullptr;
    // A top-level widget is its own window(), so it finds its reader too.
    const auto found = Readers().find(w->window());
    return found == Readers().end() ? nullptr : found->second.get();
}
