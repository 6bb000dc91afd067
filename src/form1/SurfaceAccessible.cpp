#include "SurfaceAccessible.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

#include "Form1.h"
#include "Phrase.h"
#include "QtText.h"
#include "Speech.h"
#include "WordEditAccessible.h"
#include "ZoneAt.h"

namespace {

TForm1* FormOf(QWidget* w) { return qobject_cast<TForm1*>(w->window()); }

// The words word z is linked to by the connectors drawn on the surface now,
// none once a redraw has wiped them.
std::vector<u16> ConnectorsOf(TForm1& form, int z) {
    std::vector<u16> others;
    for (const auto& [a, b] : form.drawing().connectors()) {
        const int other = a == z ? b : b == z ? a : -1;
        if (other >= 0 && std::find(others.begin(), others.end(), other) == others.end()) others.push_back(u16(other));
    }
    return others;
}

class SurfaceInterface;

// A word's box in surface pixels (edges inclusive) where the surface draws
// it. Its coordinates are unsigned 16-bit values: a box moved past the left
// or top edge has that edge wrap to near 65535 while the opposite one may
// not, and the canvas then draws the box between the two, whichever is the
// smaller, as it does any rectangle.
QRect DrawnBox(const Tzone& z) {
    return QRect(QPoint(std::min(z.left, z.right), std::min(z.top, z.bottom)),
                 QPoint(std::max(z.left, z.right), std::max(z.top, z.bottom)));
}

// One word of the surface. It has no object of its own: it is word z of
// its surface's sentence, valid while the sentence has that word.
class WordInterface : public QAccessibleInterface {
public:
    WordInterface(SurfaceInterface* surface, int z) : surface_(surface), z_(z) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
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

    TForm1* form() const { return FormOf(widget()); }
    QWidget* surface() const { return widget(); }
    const Sentence& sentence() const { return form()->model(); }
    bool isValid() const override { return QAccessibleWidget::isValid() && form(); }

    // The words, then the editor while it is open on the surface: a screen
    // reader going from the one to the other stays in the list and says no
    // more of it.
    int words() const { return sentence().nbMots; }
    QWidget* editor() const { return form()->Edit1->isVisible() ? form()->Edit1 : nullptr; }
    int childCount() const override { return words() + (editor() ? 1 : 0); }
    QAccessibleInterface* child(int z) const override {
        if (z == words() && editor()) return QAccessible::queryAccessibleInterface(editor());
        if (z < 0 || z >= words()) return nullptr;
        if (std::size_t(z) >= words_.size()) words_.resize(std::size_t(z) + 1, 0);
        QAccessible::Id& id = words_[std::size_t(z)];
        if (!id) id = QAccessible::registerAccessibleInterface(new WordInterface(const_cast<SurfaceInterface*>(this), z));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child->object() && child->object() == editor()) return words();
        const auto* word = dynamic_cast<const WordInterface*>(child);
        return word && word->parent() == this ? word->index() : -1;
    }
    // As the pointer finds a word, and only on the surface itself; where
    // the pointer finds none, the first word whose box the surface draws
    // there (one wrapped past the left or top edge, which the pointer never
    // finds, or a groupe nominal's inside), so that every word is found
    // wherever its extent says it is.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        if (!visibleArea().contains(at)) return nullptr;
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
        return widget()->hasFocus() ? child(form()->currentWord) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            if (form()->keyLink) return text::ToQString(LinkStartedText(sentence(), u16(form()->downZone)));
            return text::ToQString(SurfaceHelp());
        }
        return QAccessibleWidget::text(t);
    }

    bool hasFocusOn(int z) const { return widget()->hasFocus() && form()->currentWord == z; }
    // The surface's pixels on screen: all of them, the window never being
    // smaller than the surface.
    QRect visibleArea() const { return widget()->rect(); }

private:
    mutable std::vector<QAccessible::Id> words_;
};

bool WordInterface::isValid() const { return surface_->isValid() && z_ < surface_->words(); }
QWindow* WordInterface::window() const { return surface_->window(); }
QAccessibleInterface* WordInterface::parent() const { return surface_; }

QString WordInterface::text(QAccessible::Text t) const {
    if (!isValid()) return {};
    switch (t) {
        case QAccessible::Name: return text::ToQString(WordName(surface_->sentence(), u16(z_)));
        case QAccessible::Description:
            return text::ToQString(
                DescribeConnectedWord(surface_->sentence(), u16(z_), ConnectorsOf(*surface_->form(), z_)));
        default: return {};
    }
}

QRect WordInterface::box() const { return DrawnBox(surface_->sentence().zones[std::size_t(z_)]); }

// The box on screen, in the logical pixels the surface is laid out in: one
// surface pixel is one logical pixel at every pixel ratio. Where the box
// meets the surface, only the part the surface shows; else the whole box,
// wherever it lies.
QRect WordInterface::rect() const {
    if (!isValid()) return {};
    const QRect shown = box() & surface_->visibleArea();
    const QRect r = shown.isEmpty() ? box() : shown;
    return QRect(surface_->surface()->mapToGlobal(r.topLeft()), r.size());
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

// An object of the tree with no widget behind it: a role, a name, a parent
// and at most one child.
class PlainInterface : public QAccessibleInterface {
public:
    PlainInterface(QAccessibleInterface* parent, QAccessible::Role role) : parent_(parent), role_(role) {}

    bool isValid() const override { return parent_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_->window(); }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int i) const override { return i == 0 ? child_ : nullptr; }
    int childCount() const override { return child_ ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* c) const override { return c && c == child_ ? 0 : -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name_ : QString(); }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Name) name_ = text;
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override { return {}; }

    void setChild(QAccessibleInterface* child) { child_ = child; }

private:
    QAccessibleInterface* parent_;
    QAccessibleInterface* child_ = nullptr;
    QAccessible::Role role_;
    QString name_;
};

// The client area shows the surface and the summary frame (the editor is
// read inside the surface); the label that only measures texts is never
// shown and is left out. Last comes a status bar holding one notification,
// the program's announcements: a screen reader speaks a notification as it
// shows, and one in a status bar without the word "notification" before it.
class ClientInterface : public QAccessibleWidget {
public:
    explicit ClientInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
    ~ClientInterface() override {
        if (status_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(status_));
        if (note_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(note_));
    }

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int i) const override {
        const QList<QAccessibleInterface*> kids = shown();
        return i >= 0 && i < kids.size() ? kids[i] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return int(shown().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

    // The notification, made at its first use.
    PlainInterface* note() const {
        if (!note_) {
            status_ = new PlainInterface(const_cast<ClientInterface*>(this), QAccessible::StatusBar);
            note_ = new PlainInterface(status_, QAccessible::Notification);
            status_->setChild(note_);
            QAccessible::registerAccessibleInterface(status_);
            QAccessible::registerAccessibleInterface(note_);
        }
        return note_;
    }

private:
    QList<QAccessibleInterface*> shown() const {
        const TForm1* form = FormOf(widget());
        QList<QAccessibleInterface*> kids;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* kid = QAccessibleWidget::child(i);
            if (kid && kid->object() != form->Label0 && kid->object() != form->Edit1) kids << kid;
        }
        if (status_) kids << status_;
        return kids;
    }

    mutable PlainInterface* status_ = nullptr;
    mutable PlainInterface* note_ = nullptr;
};

// The summary frame is a button named by what it is: a click or Enter
// builds the summary. Its description is the last summary built, in words
// (NotifySummaryBuilt), or until then how to build one. The caption on
// screen, the summary abbreviated, is not read: it would say the summary
// twice.
class SummaryInterface : public QAccessibleWidget {
public:
    explicit SummaryInterface(CaptionLabel* w) : QAccessibleWidget(w, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked()"));
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return text::ToQString(SummaryName());
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return text::ToQString(SummaryHelp());
        return QAccessibleWidget::text(t);
    }
    // The same actions, in the same order, whatever the frame's state.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& action) override {
        // Like a click: nothing while the window takes no input (the dialog is shown).
        if (!widget()->isEnabled()) return;
        if (action == pressAction())
            emit static_cast<CaptionLabel*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* Of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// The editor, open over the surface, is read as the surface's last item.
class EditorInterface : public WordEditInterface {
public:
    using WordEditInterface::WordEditInterface;
    QAccessibleInterface* parent() const override {
        const TForm1* form = FormOf(widget());
        return form ? Of(form->Image1) : WordEditInterface::parent();
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    QWidget* w = qobject_cast<QWidget*>(object);
    TForm1* form = w ? FormOf(w) : nullptr;
    if (!form) return nullptr;
    // By type: Qt may ask while the window is still putting them in place.
    if (qobject_cast<ImageView*>(w)) return new SurfaceInterface(w);
    if (auto* summary = qobject_cast<CaptionLabel*>(w)) return new SummaryInterface(summary);
    if (w == form->centralWidget()) return new ClientInterface(w);
    if (auto* edit = qobject_cast<WordEdit*>(w)) return new EditorInterface(edit);
    return nullptr;
}

// Sent whether or not a screen reader listens, as Qt's own widgets send
// theirs: the words announced get their interfaces, a few dozen bytes each.
void Send(QWidget* surface, QAccessible::Event type, int z) {
    if (z < 0) return;
    QAccessibleEvent event(surface, type);
    event.setChild(z);
    QAccessible::updateAccessibility(&event);
}

// Surfaces whose current word is to be announced once the queue empties.
QList<QPointer<QWidget>> pendingFocus;

}  // namespace

void InstallSurfaceAccessibility() {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}

void NotifyWordFocused(QWidget* surface, int z) {
    if (!pendingFocus.contains(surface)) Send(surface, QAccessible::Focus, z);
}

void NotifyWordRenamed(QWidget* surface, int z) { Send(surface, QAccessible::NameChanged, z); }
void NotifyWordDescribed(QWidget* surface, int z) { Send(surface, QAccessible::DescriptionChanged, z); }

void NotifyWordsAdded(QWidget* surface, int first, int count) {
    for (int z = first; z < first + count; ++z) Send(surface, QAccessible::ObjectCreated, z);
}

namespace {

// Shows the window's notification anew with this text; nothing while no
// screen reader listens.
void Announce(QWidget* surface, const QString& message) {
    if (!QAccessible::isActive()) return;
    TForm1* form = FormOf(surface);
    auto* client = form ? dynamic_cast<ClientInterface*>(Of(form->centralWidget())) : nullptr;
    if (!client) return;
    PlainInterface* note = client->note();
    note->setText(QAccessible::Name, message);
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// The surface's description tells of a connector under way.
void SurfaceDescribed(QWidget* surface) {
    QAccessibleEvent event(surface, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void AnnounceLinkStarted(QWidget* surface, int from) {
    SurfaceDescribed(surface);
    Announce(surface, text::ToQString(LinkStartedText(FormOf(surface)->model(), u16(from))));
}

void AnnounceLinked(QWidget* surface, int from, int to) {
    SurfaceDescribed(surface);
    Announce(surface, text::ToQString(LinkedText(FormOf(surface)->model(), u16(from), u16(to))));
}

void AnnounceLinkDropped(QWidget* surface) {
    SurfaceDescribed(surface);
    Announce(surface, text::ToQString(LinkDroppedText()));
}

namespace {

// Where a box comes in the reading order of the boxes: by its left edge,
// left to right, then by its top edge, top to bottom; then as added.
struct ReadingPlace {
    int left, top, z;
    auto operator<=>(const ReadingPlace&) const = default;
};

ReadingPlace PlaceOf(const Sentence& s, int z) {
    const QRect box = DrawnBox(s.zones[std::size_t(z)]);
    return {box.left(), box.top(), z};
}

// The words just before and just after word z in the reading order, its
// own groupe nominal (which moved with it) left out; NoLink where none.
std::pair<u16, u16> Neighbours(TForm1& form, int z) {
    const Sentence& s = form.model();
    const ReadingPlace here = PlaceOf(s, z);
    const u16 group = form.GroupOf(z);
    std::optional<ReadingPlace> before, after;
    for (int w = 0; w < s.nbMots; ++w) {
        if (w == z || (group != NoLink && form.GroupOf(w) == group)) continue;
        const ReadingPlace there = PlaceOf(s, w);
        if (there < here && (!before || *before < there)) before = there;
        if (here < there && (!after || there < *after)) after = there;
    }
    return {before ? u16(before->z) : NoLink, after ? u16(after->z) : NoLink};
}

}  // namespace

void AnnounceMoved(QWidget* surface, int z) {
    TForm1& form = *FormOf(surface);
    const auto [before, after] = Neighbours(form, z);
    Announce(surface, text::ToQString(MovedText(form.model(), u16(z), before, after)));
}

void AnnounceRenameAbandoned(QWidget* surface, int kind) {
    Announce(surface, text::ToQString(RenameAbandonedText(kind)));
}

void AnnounceCopied(QWidget* window, Copied what) {
    Announce(window, text::ToQString(CopiedText(what)));
}

void NotifyWordFocusedLater(QWidget* surface) {
    if (pendingFocus.contains(surface)) return;
    pendingFocus << surface;
    QTimer::singleShot(0, surface, [surface] {
        pendingFocus.removeAll(surface);
        const TForm1* form = FormOf(surface);
        if (form && surface->hasFocus()) Send(surface, QAccessible::Focus, form->currentWord);
    });
}

void KeepMenuBarMenuAnnounced(QMenuBar* bar, QMenu* menu) {
    // Named by its title, for a screen reader that says which menu it is in.
    const QString title = menu->title().remove(QChar('&'));
    menu->setAccessibleName(title);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [bar, menu, title] {
        QTimer::singleShot(0, menu, [bar, menu, title] {
            if (!menu->isVisible() || !menu->activeAction()) return;
            // A screen reader reads only the last focus of a burst, and no
            // menu title around an item: the title is said through the
            // window's notification, then the item takes the focus.
            Announce(bar, title);
            QAccessibleEvent item(menu, QAccessible::Focus);
            item.setChild(int(menu->actions().indexOf(menu->activeAction())));
            QAccessible::updateAccessibility(&item);
        });
    });
}

void NotifySummaryBuilt(QWidget* summary, const Sentence& model) {
    if (!QAccessible::isActive()) {
        summary->setAccessibleDescription(QString());
        return;
    }
    const QString words = text::ToQString(DescribePhrase(model));
    summary->setAccessibleDescription(words);
    Announce(summary, words);
}

void AnnounceRow(TForm1* form, const QString& row) { Announce(form, row); }
