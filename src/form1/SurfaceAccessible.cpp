#include "SurfaceAccessible.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <vector>

#include "AccessibleNode.h"
#include "ContextMenu.h"
#include "DrawnBox.h"
#include "ImageView.h"
#include "Phrase.h"
#include "QtText.h"
#include "Speech.h"
#include "SurfaceEvents.h"
#include "WindowReader.h"
#include "WordEdit.h"
#include "WordEditAccessible.h"
#include "ZoneAt.h"

namespace {

class SurfaceInterface;


// One word of the surface. It has no object of its own: it is word z of
// its surface's sentence, valid while the sentence has that word.
class WordInterface : public NodeInterface {
public:
    WordInterface(SurfaceInterface* surface, int z) : surface_(surface), z_(z) {}

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    int index() const { return z_; }

private:
    QRect box() const;  // where the surface draws it, in surface pixels

    SurfaceInterface* surface_;
    int z_;
};

// The surface: a list of its words, in the order they were added.
class SurfaceInterface : public QAccessibleWidget {
public:
    explicit SurfaceInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::List) {}
    ~SurfaceInterface() override {
        for (const QAccessible::Id id : words_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    const WindowReader& reader() const { return *ReaderOf(widget()); }
    const ImageView* surface() const { return static_cast<const ImageView*>(widget()); }
    const Sentence& sentence() const { return reader().sentence(); }
    bool isValid() const override { return QAccessibleWidget::isValid() && ReaderOf(widget()); }

    // The words, then the editor while it is open on the surface: a screen
    // reader going from the one to the other stays in the list and says no
    // more of it.
    int words() const { return sentence().nbMots; }
    QWidget* editor() const {
        QWidget* e = reader().editor();
        return e && e->isVisible() ? e : nullptr;
    }
    // The context menu, whose parent is the surface, last while shown.
    QWidget* menu() const { return ContextMenu::ShownFor(widget()); }
    int menuIndex() const { return words() + (editor() ? 1 : 0); }
    int childCount() const override { return menuIndex() + (menu() ? 1 : 0); }
    QAccessibleInterface* child(int z) const override {
        if (z == words() && editor()) return AccessibleOf(editor());
        if (z == menuIndex() && menu()) return AccessibleOf(menu());
        if (z < 0 || z >= words()) return nullptr;
        if (std::size_t(z) >= words_.size()) words_.resize(std::size_t(z) + 1, 0);
        QAccessible::Id& id = words_[std::size_t(z)];
        if (!id) id = QAccessible::registerAccessibleInterface(new WordInterface(const_cast<SurfaceInterface*>(this), z));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child->object() && child->object() == editor()) return words();
        if (child && child->object() && child->object() == menu()) return menuIndex();
        const auto* word = dynamic_cast<const WordInterface*>(child);
        return word && word->parent() == this ? word->index() : -1;
    }
    // As the pointer finds a word, and only on the surface itself; where
    // the pointer finds none, the first word whose box the surface draws
    // there (one wrapped past the left or top edge, which the pointer never
    // finds, or a groupe nominal's inside), so that every word is found
    // wherever its extent says it is.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint inWidget = widget()->mapFromGlobal(QPoint(x, y));
        if (!widget()->rect().contains(inWidget)) return nullptr;
        const QPoint at = surface()->ToSurface(inWidget);
        if (QWidget* e = editor(); e && e->rect().contains(e->mapFromGlobal(QPoint(x, y))))
            return child(words());
        const Sentence& s = sentence();
        if (const u16 z = ZoneAt(s, at.x(), at.y()); z != NoLink) return child(z);
        for (int z = 0; z < s.nbMots; ++z)
            if (DrawnBox(s.zones[std::size_t(z)]).contains(at)) return child(z);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (editor() && editor()->hasFocus()) return child(words());
        return widget()->hasFocus() ? child(reader().currentWord()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            if (const auto from = reader().keyLinkFrom())
                return text::ToQString(LinkStartedText(sentence(), u16(*from)));
            return text::ToQString(SurfaceHelp());
        }
        return QAccessibleWidget::text(t);
    }

    bool hasFocusOn(int z) const { return widget()->hasFocus() && reader().currentWord() == z; }
    // The surface's pixels on screen: all of them in the window, which is
    // never smaller than the surface; part of them in a presentation.
    QRect visibleArea() const { return surface()->VisibleSurface(); }

private:
    mutable std::vector<QAccessible::Id> words_;
};

bool WordInterface::isValid() const { return surface_->isValid() && z_ < surface_->words(); }
QWindow* WordInterface::window() const { return surface_->window(); }
QAccessibleInterface* WordInterface::parent() const { return surface_; }

QString WordInterface::text(QAccessible::Text t) const {
    if (!isValid()) return {};
    const Sentence& s = surface_->sentence();
    switch (t) {
        case QAccessible::Name: return text::ToQString(WordName(s, u16(z_)));
        case QAccessible::Description:
            return text::ToQString(DescribeConnectedWord(s, u16(z_), surface_->reader().drawing().ConnectorsOf(z_)));
        default: return {};
    }
}

QRect WordInterface::box() const { return DrawnBox(surface_->sentence().zones[std::size_t(z_)]); }

// The box on screen, in the logical pixels the surface is laid out in: one
// surface pixel is one logical pixel at every pixel ratio in the window, and
// as many as a presentation enlarges it. Where the box meets the part of
// the surface shown, only that part; else the whole box, wherever it lies.
QRect WordInterface::rect() const {
    if (!isValid()) return {};
    const QRect shown = box() & surface_->visibleArea();
    const QRect r = shown.isEmpty() ? box() : shown;
    return surface_->surface()->ToScreen(r);
}

// Always focusable and readable; showing only while the surface shows part
// of the box, enabled only while the window takes input.
QAccessible::State WordInterface::state() const {
    QAccessible::State s;
    s.focusable = true;
    if (!isValid()) return s;
    const QWidget* w = surface_->surface();
    s.focused = surface_->hasFocusOn(z_);
    s.disabled = !w->isEnabled();
    s.invisible = !w->isVisible();
    s.offscreen = !box().intersects(surface_->visibleArea());
    return s;
}

// The editor, open over the surface, is read as the surface's last item.
class EditorInterface : public WordEditInterface {
public:
    using WordEditInterface::WordEditInterface;
    QAccessibleInterface* parent() const override {
        const WindowReader* reader = ReaderOf(widget());
        return reader ? AccessibleOf(reader->surface()) : WordEditInterface::parent();
    }
};

// By type: Qt may ask while the window is still putting them in place.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    QWidget* w = qobject_cast<QWidget*>(object);
    if (!w || !ReaderOf(w)) return nullptr;
    if (qobject_cast<ImageView*>(w)) return new SurfaceInterface(w);
    if (auto* edit = qobject_cast<WordEdit*>(w)) return new EditorInterface(edit);
    return nullptr;
}

}  // namespace

void InstallSurfaceAccessibility() {
    InstallFactoryOnce(Factory);
    InstallSurfaceFocusFilter();
}
